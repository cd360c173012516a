#include "runtime/SaveFile.h"

#include <fstream>

#include "base/FileName.h"
#include "base/Files.h"
#include "base/PathParts.h"
#include "runtime/QuestLoader.h"
#include "base/PathNames.h"

namespace korvel {
namespace {

// As modules/save.mmod writes them.
const char kSaveHeader[] = "-- Korvel save file: open it in the player to go on with the game.";
const char kQuestLine[] = "-- quest: ";
// The header's two lines fit in this, whatever the quest's name.
constexpr std::size_t kHeadSize = 8192;

// The line at the start of text (any line end), and text moved past it.
std::string_view TakeLine(std::string_view& text) {
    const std::size_t end = text.find_first_of("\r\n");
    const std::string_view line = text.substr(0, end);
    if (end == std::string_view::npos) {
        text = {};
    } else {
        const bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
        text.remove_prefix(end + (crlf ? 2 : 1));
    }
    return line;
}

// Only a regular file can be a save: a pipe would wait for a writer here.
std::string ReadHead(const std::string& path, const GameFolder& folder) {
    const SystemPath file = folder.File(path);
    if (!IsRegularFile(file)) return {};
    std::ifstream in(file.str(), std::ios::binary);
    std::string head(kHeadSize, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(in ? head.size() : static_cast<std::size_t>(in.gcount()));
    return head;
}

}  // namespace

std::string SaveHeaderQuestName(std::string_view head) {
    if (TakeLine(head) != kSaveHeader) return {};
    const std::string_view line = TakeLine(head);
    if (line.substr(0, sizeof kQuestLine - 1) != kQuestLine) return {};
    return std::string(line.substr(sizeof kQuestLine - 1));
}

SavedQuest FindSavedQuest(const std::string& savePath, const GameFolder& folder) {
    const std::string name = SaveHeaderQuestName(ReadHead(savePath, folder));
    if (name.empty() || !IsQuestFile(name)) return {};
    SavedQuest saved;
    saved.path = ResolveName(name, FolderPart(savePath));
    if (!FileExists(folder.File(saved.path)))
        saved.problem = ProgramMessage{ProgramText::SaveQuestMissing, {saved.path, savePath}};
    return saved;
}

}  // namespace korvel
