#pragma once
// The quest text: the lines of a file as the runner sees them, indexed from 0.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/FileName.h"

namespace korvel {

class FolderListings;

class QuestText {
public:
    // Read a file: lines end at CR LF, LF or CR; a zero byte ends the text; a last
    // line without an end counts. Throws std::runtime_error (message names the file)
    // when it cannot be read; the text is then unchanged.
    void Load(const SystemPath& file);
    // The file a host name means from the current folder; listings: the game's, for a
    // name written in another letter case.
    void Load(const std::string& path, FolderListings* listings = nullptr) {
        Load(SystemPath::FromHost(path, listings));
    }
    void SetLines(std::vector<std::string> lines);
    void Clear();

    std::size_t size() const;
    std::string_view operator[](std::size_t i) const;
    std::vector<std::string> Lines() const;

private:
    // The bytes of one read and the lines over them; copies of a QuestText share it.
    struct Snapshot {
        std::string path;
        std::string bytes;
        std::vector<std::string_view> lines;
    };
    std::shared_ptr<const Snapshot> text_;
    // The last few files read: the runner rereads a file at every move, and when its
    // bytes are unchanged the line index is reused instead of rebuilt.
    std::vector<std::shared_ptr<const Snapshot>> recent_;
};

// Remove every character of code 32 or less from both ends.
std::string_view TrimLine(std::string_view line);

}  // namespace korvel
