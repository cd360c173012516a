#pragma once
// A fresh temporary folder, made the current directory while it lives (quests name
// files relative to it), optionally filled with a copy of a fixture folder.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdlib.h>
#include <string>

namespace korvel::test {

class TempFolder {
public:
    explicit TempFolder(const std::string& copyOf = "") {
        namespace fs = std::filesystem;
        std::string pattern = (fs::temp_directory_path() / "korvel-test-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
        if (!copyOf.empty()) fs::copy(copyOf, path_, fs::copy_options::recursive);
        previous_ = fs::current_path();
        fs::current_path(path_);
    }
    ~TempFolder() {
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(path_);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder with its trailing "/", as FolderPart gives it.
    std::string folder() const { return path_.string() + "/"; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    // Writes the bytes (creating folders on the way) and returns the file's path.
    std::string write(const std::string& name, const std::string& bytes) const {
        const auto target = path_ / name;
        std::filesystem::create_directories(target.parent_path());
        std::ofstream(target, std::ios::binary) << bytes;
        return target.string();
    }
    std::string read(const std::string& name) const {
        std::ifstream in(path_ / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void remove(const std::string& name) const { std::filesystem::remove(path_ / name); }

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};

}  // namespace korvel::test
