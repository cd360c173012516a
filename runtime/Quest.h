#pragma once
// The game's quest: the text the runner executes, the file it belongs to, the label
// table, and whether the last file loaded was a script rather than a quest.
#include <string>

#include "runtime/LabelTable.h"
#include "runtime/QuestText.h"

namespace korvel {

class FolderListings;

class Quest {
public:
    // listings: the game's, through which its files are found; none in tests that need none.
    explicit Quest(FolderListings* listings = nullptr) : listings_(listings) {}

    const QuestText& text() const { return text_; }
    // The last quest file loaded, exactly as passed; empty before the first.
    const std::string& path() const { return path_; }
    const TPositions& labels() const { return labels_; }
    bool scriptMode() const { return scriptMode_; }
    void setScriptMode(bool on) { scriptMode_ = on; }

    // A new quest file: its path now, its text and labels once LoadMain reads them.
    void SetPath(std::string path) { path_ = std::move(path); }
    // Reads the quest file and builds the label table from it. Throws as QuestText.
    void LoadMain();
    // Script mode: the file's lines, each through transform; path and labels stay.
    void LoadScript(const std::string& file, std::string (*transform)(std::string_view));
    // include: the file's labels are added; the text is the quest file's again
    // (the included file's when no quest file is loaded). Throws as QuestText.
    void Include(const std::string& file);
    // The text of the file that holds a label, for running a location from it.
    void LoadText(const std::string& file) { text_.Load(file, listings_); }
    void SetText(const QuestText& text) { text_ = text; }
    void ClearText() { text_.Clear(); }

private:
    // Every line that starts with ":" once trimmed, in the order read.
    void AddLabels(const QuestText& text, const std::string& file);

    FolderListings* listings_;
    QuestText text_;
    std::string path_;
    TPositions labels_;
    bool scriptMode_ = false;
};

}  // namespace korvel
