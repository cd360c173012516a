#pragma once
// A fresh temporary folder holding a copy of a fixture folder, made the current
// directory while it lives (quests name included files relative to it).
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdlib.h>
#include <string>

namespace korvel::test {

class QuestFolder {
public:
    explicit QuestFolder(const std::string& fixture = "") {
        namespace fs = std::filesystem;
        std::string pattern = (fs::temp_directory_path() / "korvel-input-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
        if (!fixture.empty()) {
            fs::copy(fs::path(KORVEL_SOURCE_DIR) / "tests/input/fixtures" / fixture, path_);
        }
        previous_ = fs::current_path();
        fs::current_path(path_);
    }
    ~QuestFolder() {
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(path_);
    }
    QuestFolder(const QuestFolder&) = delete;
    QuestFolder& operator=(const QuestFolder&) = delete;

    // The folder with its trailing "/", as FolderPart gives it.
    std::string folder() const { return path_.string() + "/"; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream(path_ / name, std::ios::binary) << bytes;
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
