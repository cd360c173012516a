/*
 * Keeps the quest's text and label table in step as files are read. LoadMain starts the table
 * afresh, while Include adds to it and then puts the main text back.
 */
#include "runtime/Quest.h"

#include <utility>
#include <vector>

namespace korvel {

void Quest::AddLabels(const QuestText& text, const std::string& file) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::string_view trimmed = TrimLine(text[i]);
        // The index is zero-based: ":start" on a file's third line is stored with 2.
        if (!trimmed.empty() && trimmed[0] == ':')
            labels_.add(Position{std::string(trimmed), file, static_cast<int>(i)});
    }
}

void Quest::LoadMain() {
    text_.Load(file_);
    // Cleared only after Load, so a read that throws leaves the old labels.
    labels_.clear();
    AddLabels(text_, path_);
}

void Quest::LoadScript(const std::string& file, std::string (*transform)(std::string_view)) {
    text_.Load(folder_.File(file));
    std::vector<std::string> lines;
    lines.reserve(text_.size());
    for (std::size_t i = 0; i < text_.size(); ++i) lines.push_back(transform(text_[i]));
    text_.SetLines(std::move(lines));
}

// An unreadable file adds nothing and leaves the text as it was.
void Quest::Include(const std::string& file, const SystemPath* from) {
    QuestText included = text_;
    included.Load(from ? *from : folder_.File(file));
    AddLabels(included, file);
    text_ = included;
    if (!path_.empty()) text_.Load(file_);
}

}  // namespace korvel
