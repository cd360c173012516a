#include "runtime/LocationRunner.h"

#include <cstring>

#include "page/TextWriter.h"
#include "runtime/Player.h"
#include "runtime/Quest.h"
#include "runtime/ScriptHost.h"

namespace korvel {
namespace {

// A runaway's message is the player's to read, so it comes in the player's words; the
// Lua error, which a quest's pcall may compare, keeps the Russian ones.
std::string ErrorForPage(std::string error, const ProgramTexts& texts) {
    const std::size_t size = std::strlen(kScriptTooLong);
    if (error.ends_with(kScriptTooLong))
        error.replace(error.size() - size, size, texts[ProgramText::ScriptTooLong]);
    return error;
}

}  // namespace

std::string LocationChunk(const QuestText& text, std::size_t start) {
    std::string chunk = "\r\nwhile true do";
    for (std::size_t i = start; i < text.size(); ++i) {
        const std::string_view line = text[i];
        const std::string_view trimmed = TrimLine(line);
        if (trimmed.empty()) continue;
        if (trimmed == "endl") break;
        if (trimmed[0] == ':') continue;
        chunk.append("\r\n").append(line);
    }
    chunk.append("\r\nbreak;\r\nend");
    return chunk;
}

void Player::RunLocation(int start) {
    if (!host_->exists()) return;
    if (locationDepth_ >= kMaxLocationDepth) {
        // Reached without proc (which raises the error itself), e.g. through events
        // handled inside main.process.
        writer().WriteHtml(kTooDeepMessage, true);
        ScrollToEnd();
        return;
    }
    // The chunk is a copy: a nested run may replace the quest text meanwhile.
    const QuestText& text = quest_->text();
    const std::string chunk = LocationChunk(text, start < 0 ? text.size() : std::size_t(start));
    ++locationDepth_;
    const int status = host_->RunChunk(chunk.c_str());
    --locationDepth_;
    if (status != 0) writer().WriteHtml(ErrorForPage(host_->TakeErrorText(), texts_), true);
    ScrollToEnd();
    EndOvertakenMenu();
}

}  // namespace korvel
