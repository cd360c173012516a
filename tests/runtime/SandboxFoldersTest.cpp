// The sandbox's one way to a file: links inside the folder that stay inside are
// followed, and a link swapped in after the name was mapped to its folder (the hook
// runs between the two, where a second process could swap it) leads nowhere outside.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <cstring>
#include <functional>
#include <string>

#include "runtime/SandboxFolders.h"
#include "tests/support/CaseName.h"
#include "tests/support/TempFolder.h"

namespace korvel::test {
namespace {

namespace fs = std::filesystem;

struct Folders {
    std::string game, outside;  // each with its "/"
};

enum class Operation { Open, Remove, Rename };

struct Case {
    const char* name;
    Operation operation;
    const char* file;  // in the game's folder; Rename moves it to "room/moved.txt"
    std::function<void(const Folders&)> swap;  // between the mapping and the open, or null
    const char* wanted;  // what the opened file holds; "" for a done removal or rename; "outside"
    int before = 1;      // the swap comes before the kernel's first open, or its second
};

void Link(const std::string& target, const std::string& link) { ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0) << link; }

// room/ becomes a link to the outside's room/, which holds a note of the same name.
void SwapRoom(const Folders& f) {
    fs::rename(f.game + "room", f.game + "room-before");
    Link(f.outside + "room", f.game + "room");
}

void SwapOther(const Folders& f) {
    fs::remove(f.game + "other.txt");
    Link(f.outside + "secret.txt", f.game + "other.txt");
}

class SandboxFoldersCases : public ::testing::TestWithParam<Case> {
protected:
    SandboxFoldersCases() {
        outside_.write("secret.txt", "secret");
        outside_.write("room/note.txt", "secret");
        game_.write("room/note.txt", "inside");
        game_.write("other.txt", "other");
        Link("room/note.txt", game_.file("alias"));
        Link(game_.file("room/note.txt"), game_.file("absolute"));
        Link("/proc/self/mem", game_.file("mem"));
    }
    // Its text, or "outside", or the error's words.
    std::string Outcome(const SandboxFolders& folders, const Case& c) const {
        const std::string name = game_.file(c.file);
        int error = 0;
        switch (c.operation) {
        case Operation::Open: {
            const int fd = folders.Open(name.c_str(), O_RDONLY);
            if (fd < 0) {
                error = errno;
                break;
            }
            char text[64] = {};
            const ssize_t got = ::read(fd, text, sizeof text - 1);
            ::close(fd);
            return got < 0 ? "unreadable" : text;
        }
        case Operation::Remove: error = folders.Remove(name.c_str()); break;
        case Operation::Rename: error = folders.Rename(name.c_str(), game_.file("room/moved.txt").c_str()); break;
        }
        if (error == SandboxFolders::kOutside) return "outside";
        return error ? std::strerror(error) : "";
    }

    void Check(const Case& c, bool walkOnly) {
        SandboxFolders folders({game_.folder()});
        folders.SetWalkOnly(walkOnly);
        const Folders names{game_.folder(), outside_.folder()};
        if (c.swap) folders.SetBeforeOpen([&, opens = 0]() mutable {
            if (++opens == c.before) c.swap(names);
        });
        EXPECT_EQ(Outcome(folders, c), c.wanted);
        // Nothing outside was touched.
        EXPECT_EQ(outside_.read("secret.txt"), "secret");
        EXPECT_EQ(outside_.read("room/note.txt"), "secret");
        EXPECT_FALSE(fs::exists(outside_.file("room/moved.txt")));
    }

    TempFolder outside_;
    TempFolder game_;
};

const Case kCases[] = {
    {"a file of the folder", Operation::Open, "room/note.txt", nullptr, "inside"},
    {"a relative link that stays inside", Operation::Open, "alias", nullptr, "inside"},
    {"an absolute link that stays inside", Operation::Open, "absolute", nullptr, "inside"},
    {"a link to the process's memory", Operation::Open, "mem", nullptr, "outside"},
    {"up and out", Operation::Open, "../secret.txt", nullptr, "outside"},
    {"its folder swapped for a link out before the open", Operation::Open, "room/note.txt", SwapRoom, "outside"},
    {"the file swapped for a link out before the open", Operation::Open, "other.txt", SwapOther, "outside"},
    {"its folder swapped before the removal", Operation::Remove, "room/note.txt", SwapRoom, "outside"},
    {"a removal inside", Operation::Remove, "other.txt", nullptr, ""},
    {"the target's folder swapped before the rename", Operation::Rename, "other.txt", SwapRoom, "outside", 2},
    {"a rename inside", Operation::Rename, "other.txt", nullptr, ""},
};

TEST_P(SandboxFoldersCases, reachOnlyWhatIsBeneathTheFolder) { Check(GetParam(), false); }

// Where the kernel has no openat2 the walk gives the same answers.
TEST_P(SandboxFoldersCases, reachTheSameByTheWalk) { Check(GetParam(), true); }

INSTANTIATE_TEST_SUITE_P(Names, SandboxFoldersCases, ::testing::ValuesIn(kCases), ByName());

}  // namespace
}  // namespace korvel::test
