/*
 * Keeps the list of played folders as a text file: a header line, then one escaped folder a line.
 * Has and Add both go through Read, which accepts the file wholly or treats it as empty. Add
 * rebuilds the whole text from what it read and replaces the file, so no state stays in memory
 * between calls.
 */
#include "app/core/PlayedFolders.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

#include "app/core/StateFolder.h"
#include "base/AtomicFile.h"

namespace korvel {
namespace {

const char kFileName[] = "played-folders";
const char kHeader[] = "# korvel: the folders played from";
// kMost lines of the longest names a system gives, and a little: anything larger is
// no list of ours.
constexpr std::size_t kLongestName = 4096;
// Escaping turns one byte into at most three, plus the line feed: 256 * (3 * 4096 + 1) + 34 =
// 3146018 bytes. The terminating NUL that sizeof counts stands for the header's own line feed.
constexpr std::size_t kLargestFile = PlayedFolders::kMost * (3 * kLongestName + 1) + sizeof kHeader;

// A line holds no line break: '%', CR and LF are written as %25, %0D and %0A.
std::string Escaped(const std::string& name) {
    std::string line;
    for (char c : name) {
        if (c == '%') line += "%25";
        else if (c == '\r') line += "%0D";
        else if (c == '\n') line += "%0A";
        else line += c;
    }
    return line;
}

std::optional<std::string> Unescaped(const std::string& line) {
    std::string name;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] != '%') {
            name += line[i];
            continue;
        }
        // At the end of a line substr gives fewer than two characters, which match no code, so a
        // cut-off escape rejects the line.
        const std::string code = line.substr(i + 1, 2);
        if (code == "25") name += '%';
        else if (code == "0D") name += '\r';
        else if (code == "0A") name += '\n';
        else return std::nullopt;
        // Skips the code, so a decoded '%' is not read again: "/a%250A/" gives "/a%0A/", not a
        // line feed.
        i += 2;
    }
    return name;
}

// A folder as CanonicalFolderOf writes it: absolute, ending in "/", no NUL.
bool IsFolderName(const std::string& name) {
    return name.size() > 0 && name.size() <= kLongestName && name.front() == '/' && name.back() == '/' &&
           name.find('\0') == std::string::npos;
}

// The file's folders, or nothing when it is not wholly a list of ours.
std::optional<std::vector<std::string>> Parse(const std::string& text) {
    // The required final line feed lets every find below succeed, and exposes a list cut off
    // within a line.
    if (text.size() > kLargestFile || text.empty() || text.back() != '\n') return std::nullopt;
    std::vector<std::string> folders;
    std::size_t at = 0;
    bool header = true;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        if (std::exchange(header, false)) {
            if (line != kHeader) return std::nullopt;
            continue;
        }
        std::optional<std::string> name = Unescaped(line);
        // One bad line, or a 257th folder, rejects the whole list instead of keeping a part of it.
        if (!name || !IsFolderName(*name) || folders.size() == PlayedFolders::kMost) return std::nullopt;
        folders.push_back(std::move(*name));
    }
    return folders;
}

}  // namespace

SystemPath PlayedFoldersPath(const std::string& programDir) {
    return SystemPath::FromSystem(StateFolderFor(programDir) + kFileName);
}

std::optional<std::string> CanonicalFolderOf(const SystemPath& file) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path absolute = fs::absolute(fs::path(file.str()), error);
    if (error || file.empty()) return std::nullopt;
    // Only the parent is resolved: the file itself need not exist, and if it is a link, the folder
    // holding the link counts.
    const fs::path folder = fs::canonical(absolute.parent_path(), error);
    if (error || !fs::is_directory(folder, error)) return std::nullopt;
    std::string name = folder.string();
    // The root folder already ends in "/"; others get it here, so that equal folders compare equal
    // as strings in Has.
    if (name.back() != '/') name += '/';
    if (!IsFolderName(name)) return std::nullopt;
    return name;
}

std::vector<std::string> PlayedFolders::Read() const {
    std::ifstream in(file_.str(), std::ios::binary);
    std::string text;
    // One byte beyond the largest list tells a larger file.
    text.resize(kLargestFile + 1);
    in.read(text.data(), std::streamsize(text.size()));
    // A missing file leaves gcount at 0, and Parse turns the empty text down.
    text.resize(std::size_t(in.gcount()));
    return Parse(text).value_or(std::vector<std::string>());
}

bool PlayedFolders::Has(const std::string& folder) const {
    const std::vector<std::string> folders = Read();
    return std::find(folders.begin(), folders.end(), folder) != folders.end();
}

void PlayedFolders::Add(const std::string& folder) const {
    if (!IsFolderName(folder)) return;
    std::vector<std::string> folders = Read();
    // Removing the folder before appending it keeps it unique and makes it the most recent again.
    folders.erase(std::remove(folders.begin(), folders.end(), folder), folders.end());
    folders.push_back(folder);
    // With 257 names this erases just the first, the oldest.
    if (folders.size() > kMost) folders.erase(folders.begin(), folders.end() - kMost);
    std::string text = std::string(kHeader) + '\n';
    for (const std::string& name : folders) text += Escaped(name) + '\n';
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path path = file_.str();
    // A failure here is not examined; ReplaceFile follows regardless and its exception goes to the
    // caller.
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), error);
    ReplaceFile(file_, text);
}

}  // namespace korvel
