// Host names are in the quests' code page; the file system spells the same names in
// UTF-8 with "/" only. A name crosses once each way.
#include <gtest/gtest.h>

#include <string>

#include "base/FileName.h"
#include "base/Files.h"
#include "tests/support/TempFolder.h"

namespace korvel {
namespace {

const char kFolderUtf8[] = "\xD0\xBA\xD0\xB2\xD0\xB5\xD1\x81\xD1\x82";  // "квест" in UTF-8
const char kFolder[] = "\xEA\xE2\xE5\xF1\xF2";                          // "квест" in CP1251

TEST(SystemPath, hostName_isSpeltInUtf8WithSlashesAndComesBackAsItWas) {
    const SystemPath path = SystemPath::FromHost(std::string(kFolder) + "\\q.pua");
    EXPECT_EQ(path.str(), std::string(kFolderUtf8) + "/q.pua");
    EXPECT_EQ(path.ToHost(), std::string(kFolder) + "/q.pua");
    EXPECT_EQ(SystemPath::FromHost("plain/ascii.pua").str(), "plain/ascii.pua");
}

TEST(SystemPath, systemName_staysAsTheSystemGaveIt) {
    EXPECT_EQ(SystemPath::FromSystem(kFolderUtf8).str(), kFolderUtf8);
    EXPECT_EQ(HostName(kFolderUtf8), kFolder);
    // A character the code page lacks cannot name a host file: it becomes '?'.
    EXPECT_EQ(HostName("\xE4\xB8\x80.pua"), "?.pua");
}

TEST(Files, fileInCyrillicFolder_isFoundAndRead_missingOneIsNamedByItsHostName) {
    test::TempFolder folder;
    folder.write(std::string(kFolderUtf8) + "/a.txt", "bytes");
    const std::string host = HostName(folder.folder()) + kFolder;
    EXPECT_TRUE(FileExists(SystemPath::FromHost(host + "/a.txt")));
    EXPECT_EQ(ReadFileBytes(SystemPath::FromHost(host + "\\a.txt")), "bytes");
    try {
        ReadFileBytes(SystemPath::FromHost(host + "/b.txt"));
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("\"" + host + "/b.txt\""), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace korvel
