// The program's files are found beside the executable (a build tree, an unpacked
// copy) before the installed place, ../share/korvel/ beside its bin/ folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/FileName.h"
#include "base/PathParts.h"
#include "tests/support/CaseName.h"
#include "tests/support/TempFolder.h"

namespace korvel {
namespace {

struct ProgramDirCase {
    const char* name;
    std::vector<std::string> intros;  // folders, under the root, that get intro/intro.htm
    const char* exeDir;               // under the root
    const char* expected;             // under the root
};

const ProgramDirCase kCases[] = {
    {"buildTree_isItsOwnProgramDir", {"build/app"}, "build/app/", "build/app/"},
    {"installed_findsShareKorvel", {"usr/share/korvel"}, "usr/bin/", "usr/share/korvel/"},
    {"portableCopyBesideAnInstall_winsOverIt", {"usr/bin", "usr/share/korvel"}, "usr/bin/",
     "usr/bin/"},
    {"noIntroAnywhere_staysWithTheExecutable", {}, "usr/bin/", "usr/bin/"},
    {"shareWithoutIntro_isNotTaken", {"usr/share/other"}, "usr/bin/", "usr/bin/"},
    {"exeDirWithoutSlash_getsOne", {"opt/k/share/korvel"}, "opt/k/bin", "opt/k/share/korvel/"},
    // "пр" in UTF-8: the folders are looked at through their system spelling.
    {"cyrillicPrefix_isFoundThroughItsSystemName", {"\xD0\xBF\xD1\x80/share/korvel"},
     "\xD0\xBF\xD1\x80/bin/", "\xD0\xBF\xD1\x80/share/korvel/"},
};

class ProgramDirRule : public ::testing::TestWithParam<ProgramDirCase> {};

TEST_P(ProgramDirRule, picksTheFolderThatHoldsTheIntroPage) {
    const ProgramDirCase& c = GetParam();
    test::TempFolder root;
    for (const std::string& folder : c.intros) root.write(folder + "/intro/intro.htm", "<p>");
    root.write(std::string(c.exeDir) + "/KorvelGUI", "");
    const std::string host = HostName(root.folder());
    EXPECT_EQ(ProgramDirFor(host + HostName(c.exeDir)), host + HostName(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Folders, ProgramDirRule, ::testing::ValuesIn(kCases), test::ByName());

}  // namespace
}  // namespace korvel
