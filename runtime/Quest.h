#pragma once
// The game's quest: the text the runner executes, the file it belongs to, the label
// table, and whether the last file loaded was a script rather than a quest.
#include <string>

#include "runtime/GameFolder.h"
#include "runtime/LabelTable.h"
#include "runtime/QuestText.h"

namespace korvel {

class Quest {
public:
    // Its files' relative names start from folder, which outlives it.
    explicit Quest(const GameFolder& folder) : folder_(folder) {}

    const QuestText& text() const { return text_; }
    // The last quest file loaded, its whole name; empty before the first.
    const std::string& path() const { return path_; }
    const TPositions& labels() const { return labels_; }
    bool scriptMode() const { return scriptMode_; }
    void setScriptMode(bool on) { scriptMode_ = on; }

    // A new quest file: its path now, its text and labels once LoadMain reads them.
    // file: the same file, named as the player gave it.
    void SetPath(std::string path, SystemPath file) {
        path_ = std::move(path);
        file_ = std::move(file);
    }
    // Reads the quest file and builds the label table from it. Throws as QuestText.
    void LoadMain();
    // Script mode: the file's lines, each through transform; path and labels stay.
    void LoadScript(const std::string& file, std::string (*transform)(std::string_view));
    // include: the file's labels are added; the text is the quest file's again
    // (the included file's when no quest file is loaded). Throws as QuestText.
    // from: what to read for file, when not the file the name means (the sandbox's).
    void Include(const std::string& file, const SystemPath* from = nullptr);
    // The text of the file that holds a label, for running a location from it.
    void LoadText(const std::string& file, const SystemPath* from = nullptr) { text_.Load(from ? *from : FileOf(file)); }
    void SetText(const QuestText& text) { text_ = text; }
    void ClearText() { text_.Clear(); }

private:
    // The quest file as it was given, an included one from the game's folder.
    SystemPath FileOf(const std::string& name) const { return name == path_ ? file_ : folder_.File(name); }
    // Every line that starts with ":" once trimmed, in the order read.
    void AddLabels(const QuestText& text, const std::string& file);

    const GameFolder& folder_;
    QuestText text_;
    std::string path_;
    SystemPath file_;
    TPositions labels_;
    bool scriptMode_ = false;
};

}  // namespace korvel
