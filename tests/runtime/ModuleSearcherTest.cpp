// require finds modules as quests made on Windows name them: any letter case, "\\"
// between folders of a template; the first spelling in sorted order when several
// differ only in case. What Lua's own searcher says when nothing is found stays.
#include <gtest/gtest.h>

#include <string>

#include "base/Codec.h"
#include "runtime/ScriptHost.h"
#include "tests/runtime/RuntimeFixture.h"
#include "tests/support/CaseName.h"

namespace korvel {
namespace {

struct RequireCase {
    const char* name;
    const char* require;   // the module's name as the quest writes it
    const char* expected;  // the value the module returns
};

// The current folder holds these modules (a module returns its file's name).
const char* const kModules[] = {"tools.mmod", "Lib/Text.mmod", "modules/Extra.mmod", "twin.mmod", "TWIN.mmod",
                                "\xEC\xE0\xE3\xE8\xFF.mmod"};  // "магия.mmod"

const RequireCase kCases[] = {
    {"as_written", "tools", "tools.mmod"},
    {"other_case", "TOOLS", "tools.mmod"},
    {"dotted_name_in_other_case", "lib.TEXT", "Lib/Text.mmod"},
    {"program_modules_folder", "extra", "modules/Extra.mmod"},
    // "TWIN.mmod" sorts before "twin.mmod": capitals come first.
    {"ambiguous_takes_sorted_first", "Twin", "TWIN.mmod"},
    {"cyrillic_other_case", "\xCC\xC0\xC3\xC8\xDF", "\xEC\xE0\xE3\xE8\xFF.mmod"},  // "МАГИЯ"
};

class RequireTest : public test::RuntimeTest, public ::testing::WithParamInterface<RequireCase> {
protected:
    RequireTest() {
        // Spelt in UTF-8 as they are, not looked up: "TWIN.mmod" is a file of its own.
        for (const char* file : kModules) folder_.write(QuestCodec().toUtf8(file), std::string("return '") + file + "'");
    }
};

TEST_P(RequireTest, moduleName_findsTheFileInAnyLetterCase) {
    const RequireCase& c = GetParam();
    EXPECT_EQ(Eval(std::string("require('") + c.require + "')"), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Modules, RequireTest, ::testing::ValuesIn(kCases), test::ByName());

using RequireErrors = test::RuntimeTest;

TEST_F(RequireErrors, require_missingModule_listsTheFilesTried_brokenOneNamesItsFile) {
    folder_.write("broken.mmod", "return +");
    Run("ok, missing = pcall(require, 'Nowhere') ok2, broken = pcall(require, 'BROKEN')");
    const std::string missing = player_.host().GetGlobalText("missing");
    EXPECT_NE(missing.find("module 'Nowhere' not found"), std::string::npos) << missing;
    EXPECT_NE(missing.find("no file './Nowhere.mmod'"), std::string::npos) << missing;
    EXPECT_NE(missing.find("no file '" + folder_.folder() + "modules/Nowhere.mmod'"), std::string::npos)
        << missing;
    const std::string broken = player_.host().GetGlobalText("broken");
    EXPECT_NE(broken.find("error loading module 'BROKEN' from file './BROKEN.mmod'"), std::string::npos) << broken;
    EXPECT_NE(broken.find("BROKEN.mmod:1:"), std::string::npos) << broken;
}

}  // namespace
}  // namespace korvel
