// Whether a file opens in the sandbox: the rule over where it came from, the command
// line and the folders played from; the player asked only where the rule wants it, and
// a file opened trusted putting its folder on the list.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "app/core/FileTrust.h"
#include "tests/support/CaseName.h"
#include "tests/support/TempFolder.h"

namespace korvel {
namespace {

struct RuleCase {
    const char* name;
    FileSource source;
    TrustOption option;
    bool resolved;  // the file's folder could be resolved
    bool played;
    TrustVerdict verdict;
};

class Rule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(Rule, judgesTheFile) {
    const RuleCase& c = GetParam();
    const std::optional<std::string> folder = c.resolved ? std::optional<std::string>("/q/") : std::nullopt;
    EXPECT_EQ(JudgeFile(c.source, c.option, folder, c.played), c.verdict);
}

using enum FileSource;
using enum TrustOption;
constexpr TrustVerdict kTrusted = TrustVerdict::Trusted, kSandboxed = TrustVerdict::Sandboxed,
                       kAsk = TrustVerdict::Ask;
const RuleCase kRules[] = {
    {"chosen_trusted", Chosen, Ask, true, false, kTrusted},
    {"chosenFromNowhere_trusted", Chosen, Ask, false, false, kTrusted},
    {"handedFromANewFolder_asks", Handed, Ask, true, false, kAsk},
    {"handedFromAPlayedFolder_trusted", Handed, Ask, true, true, kTrusted},
    {"handedFromAFolderNotResolved_sandboxedUnasked", Handed, Ask, false, false, kSandboxed},
    {"handedWithTrust_trusted", Handed, Trust, true, false, kTrusted},
    {"handedWithSandbox_sandboxed", Handed, Sandbox, true, true, kSandboxed},
    {"chosenWithSandbox_sandboxed", Chosen, Sandbox, true, true, kSandboxed},
};
INSTANTIATE_TEST_SUITE_P(Cases, Rule, ::testing::ValuesIn(kRules), test::ByName());

TEST(TrustOptions, sandboxWinsOverTrust) {
    EXPECT_EQ(TrustOptionOf(true, true), TrustOption::Sandbox);
    EXPECT_EQ(TrustOptionOf(true, false), TrustOption::Sandbox);
    EXPECT_EQ(TrustOptionOf(false, true), TrustOption::Trust);
    EXPECT_EQ(TrustOptionOf(false, false), TrustOption::Ask);
}

class FileTrustTest : public ::testing::Test {
protected:
    FileTrustTest() { std::filesystem::create_directories(folder_.file("far")); }
    std::string Far() const { return std::filesystem::canonical(folder_.file("far")).string() + "/"; }
    // Whether the file opens in the sandbox, and how often the player was asked.
    bool Sandboxed(const std::string& file, FileSource source, bool answer) {
        return trust_.Sandboxed(file, source, [&] {
            ++asked_;
            return answer;
        });
    }

    test::TempFolder folder_;
    PlayedFolders list_{SystemPath::FromSystem(folder_.file("state/played-folders"))};
    FileTrust trust_{list_, TrustOption::Ask};
    int asked_ = 0;
};

TEST_F(FileTrustTest, handedFromANewFolder_asksAndNoKeepsAskingWhileYesTrustsTheFolder) {
    const std::string save = folder_.file("far/a.sav");
    EXPECT_TRUE(Sandboxed(save, FileSource::Handed, false));
    EXPECT_FALSE(list_.Has(Far()));
    EXPECT_TRUE(Sandboxed(save, FileSource::Handed, false));
    EXPECT_EQ(asked_, 2);
    EXPECT_FALSE(Sandboxed(save, FileSource::Handed, true));
    EXPECT_TRUE(list_.Has(Far()));
    EXPECT_FALSE(Sandboxed(folder_.file("far/b.pua"), FileSource::Handed, false));
    EXPECT_EQ(asked_, 3);
}

TEST_F(FileTrustTest, chosenFile_isTrustedUnaskedAndItsFolderCountsFromThenOn) {
    EXPECT_FALSE(Sandboxed("far/a.pua", FileSource::Chosen, false));  // from the current folder
    EXPECT_TRUE(list_.Has(Far()));
    EXPECT_FALSE(Sandboxed(folder_.file("far/b.sav"), FileSource::Handed, false));
    EXPECT_EQ(asked_, 0);
}

TEST_F(FileTrustTest, withSandbox_nothingIsTrustedOrAddedAndWithTrustNothingIsAsked) {
    trust_.setOption(TrustOption::Sandbox);
    EXPECT_TRUE(Sandboxed(folder_.file("far/a.pua"), FileSource::Chosen, true));
    EXPECT_FALSE(list_.Has(Far()));
    trust_.setOption(TrustOption::Trust);
    EXPECT_FALSE(Sandboxed(folder_.file("far/a.pua"), FileSource::Handed, false));
    EXPECT_EQ(asked_, 0);
}

// A file where the list's folder should be: no one, root too, can write the list.
TEST_F(FileTrustTest, listThatCannotBeWritten_theFileStillOpensAsTheAnswerSays) {
    folder_.write("state", "a file, not a folder");
    EXPECT_FALSE(Sandboxed(folder_.file("far/a.sav"), FileSource::Handed, true));
    EXPECT_TRUE(Sandboxed(folder_.file("far/a.sav"), FileSource::Handed, false));
    EXPECT_EQ(asked_, 2);
}

}  // namespace
}  // namespace korvel
