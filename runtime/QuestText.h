#pragma once
// The quest text: the lines of a file as the runner sees them, indexed from 0.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace korvel {

class QuestText {
public:
    // Read a file: lines end at CR LF, LF or CR; a zero byte ends the text; a last
    // line without an end counts. Throws std::runtime_error (message names the file)
    // when it cannot be read; the text is then unchanged.
    void Load(const std::string& path);
    void SetLines(std::vector<std::string> lines);
    void Clear();

    std::size_t size() const;
    std::string_view operator[](std::size_t i) const;
    std::vector<std::string> Lines() const;

private:
    std::shared_ptr<const std::string> buffer_;  // the bytes the lines point into
    std::vector<std::string_view> lines_;
};

// Remove every character of code 32 or less from both ends.
std::string_view TrimLine(std::string_view line);

}  // namespace korvel
