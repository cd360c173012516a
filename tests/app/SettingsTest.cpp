// The settings file: beside the state file wherever that lives, keeping lines that are
// not ours, and never touching the state file itself.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/core/Settings.h"
#include "app/core/StateFile.h"
#include "tests/support/TempFolder.h"

namespace korvel {
namespace {

TEST(Settings, writtenAndReadAgain_keepsOtherLinesAndChangesOnlyItsKey) {
    test::TempFolder folder;
    folder.write("settings.conf", "# a comment\r\nzoom=150\nsomething else\nvoice=on\n");
    const SystemPath path = SystemPath::FromSystem(folder.file("settings.conf"));
    Settings settings = Settings::Read(path);
    EXPECT_EQ(settings.Get("zoom"), "150");
    EXPECT_EQ(settings.Get("width"), std::nullopt);
    settings.Set("zoom", "90");
    settings.Set("width", "3");
    settings.Write(path);
    EXPECT_EQ(folder.read("settings.conf"), "# a comment\nzoom=90\nsomething else\nvoice=on\nwidth=3\n");
    EXPECT_FALSE(std::filesystem::exists(folder.file("settings.conf.tmp")));
    EXPECT_EQ(Settings::Read(SystemPath::FromSystem(folder.file("missing.conf"))).Get("zoom"), std::nullopt);
}

TEST(Settings, path_isBesideTheStateFileInTheProgramFolderOrItsFallback) {
    test::TempFolder folder;
    EXPECT_EQ(SettingsFilePath(folder.folder()).str(), folder.folder() + "settings.conf");
    // An installed program's folder is not writable; root writes anywhere, so a
    // folder that is not there stands for it then.
    std::string installed = folder.folder() + "installed/";
    std::filesystem::create_directory(installed);
    ::chmod(installed.c_str(), 0555);
    if (::access(installed.c_str(), W_OK) == 0) installed = folder.folder() + "missing/";
    ::setenv("XDG_STATE_HOME", folder.file("xdg").c_str(), 1);
    const SystemPath path = SettingsFilePath(installed);
    EXPECT_EQ(path.str(), folder.file("xdg") + "/korvel/settings.conf");
    EXPECT_EQ(StateFilePath(installed).str(), folder.file("xdg") + "/korvel/state.stat");
    Settings settings;
    settings.Set("zoom", "125");
    settings.Write(path);  // the folder is made on the way
    EXPECT_EQ(Settings::Read(path).Get("zoom"), "125");
    ::unsetenv("XDG_STATE_HOME");
    ::chmod(installed.c_str(), 0755);
}

}  // namespace
}  // namespace korvel
