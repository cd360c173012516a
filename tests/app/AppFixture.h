/*
 * Gives each test a temporary folder tree of its own and a Player whose shell the test can
 * inspect. The constructor only works out the paths and builds the player; SetUp then creates the
 * folders and copies the intro files, so nothing may rely on them before that. TearDown removes
 * the whole tree.
 */
#pragma once
// A player over a recording shell, with a program folder of its own (a copy of the
// intro page) and a folder for quests.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "runtime/Player.h"
#include "tests/support/FakeShell.h"

namespace korvel::test {

class AppFixture : public ::testing::Test {
protected:
    // Members are built in the order they are declared: root_ has to precede player, which gets a
    // path made from it, and so does shell.
    AppFixture() : root_(MakeRoot()), player(shell, ProgramDir()) {}

    void SetUp() override {
        startDir_ = std::filesystem::current_path();
        std::filesystem::create_directories(root_ / "program/intro");
        std::filesystem::create_directories(QuestDir());
        for (const char* name : {"intro.htm", "emblem.png"})
            std::filesystem::copy_file(std::string(KORVEL_SOURCE_DIR "/intro/") + name,
                                       root_ / "program/intro" / name);
    }
    void TearDown() override {
        // Going back first keeps the process from being left in a folder that is about to be
        // deleted, should the test have moved there.
        std::filesystem::current_path(startDir_);
        std::filesystem::remove_all(root_);
    }

    // Ends in a slash, because callers append file names directly.
    std::string ProgramDir() const { return (root_ / "program").string() + "/"; }
    std::string Program() const { return ProgramDir() + "KorvelGUI"; }
    std::filesystem::path QuestDir() const { return root_ / "quests"; }

    // A quest of two locations; returns its path.
    std::string WriteQuest(const std::string& name) {
        std::string path = (QuestDir() / name).string();
        // Binary mode keeps the line ends exactly as written, and the temporary stream closes with
        // the statement, so the file is complete on return.
        std::ofstream(path, std::ios::binary) << ":start\r\npln(\"Start room\")\r\nbtn(\"hall\", \"To hall\")\r\n"
                                                 "endl\r\n:hall\r\npln(\"Hall\")\r\nendl\r\n";
        return path;
    }
    void PutState(const std::string& bytes) {
        std::ofstream(ProgramDir() + "state.stat", std::ios::binary) << bytes;
    }
    // A missing file reads as an empty string, the same as an empty one.
    std::string ReadState() {
        std::ifstream in(ProgramDir() + "state.stat", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    static std::filesystem::path MakeRoot() {
        auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        // Parameterised tests have slashes in their names, which would otherwise make nested
        // folders. The process id keeps test processes running side by side apart.
        for (char& c : name) if (c == '/') c = '_';
        return std::filesystem::temp_directory_path() / ("korvel-app-" + std::to_string(::getpid()) + "-" + name);
    }

    std::filesystem::path root_;
    std::filesystem::path startDir_;

protected:
    FakeShell shell;
    Player player;
};

}  // namespace korvel::test
