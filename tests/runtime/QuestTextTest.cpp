/*
 * Checks how quest source is cut into lines and how labels are looked up. Load reads a file from a
 * temporary folder and splits its bytes, and the parameterised suite compares the result with the
 * expected lines. Two further tests load one QuestText repeatedly: a failed load must leave the
 * old lines, and a later one must replace them without touching a copy. TrimLine and TPositions
 * are tested on plain values, with no file behind them.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/LabelTable.h"
#include "runtime/QuestText.h"
#include "tests/runtime/RuntimeFixture.h"
#include "tests/support/CaseName.h"

namespace korvel {
namespace {

using Lines = std::vector<std::string>;

struct LineCase {
    const char* name;
    // A std::string because a case may hold a zero byte, where a plain C string would end.
    std::string bytes;
    Lines lines;
};

// The case's name in test output, rather than its raw bytes.
void PrintTo(const LineCase& c, std::ostream* out) { *out << c.name; }

class QuestTextLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(QuestTextLines, load_splitsAtEveryLineEndAndStopsAtZero) {
    test::TempFolder folder;
    QuestText text;
    text.Load(folder.write("q.pua", GetParam().bytes));
    EXPECT_EQ(text.Lines(), GetParam().lines);
}

// In "mixed" the first CR ends "a", the second ends an empty line, LF ends "b", CR LF is a single
// end for another empty line, and "c" ends with the file. The zero-byte case passes its length,
// 12, because without it the string would stop at the zero and p(2) would not reach the file.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuestTextLines,
    ::testing::Values(LineCase{"crlf", "a\r\nb\r\n", {"a", "b"}},
                      LineCase{"lf_last_line_without_end", "a\nb", {"a", "b"}},
                      LineCase{"cr_alone", "a\rb", {"a", "b"}},
                      LineCase{"mixed", "a\r\rb\n\r\nc", {"a", "", "b", "", "c"}},
                      LineCase{"empty_file", "", {}},
                      LineCase{"one_line_end", "\n", {""}},
                      LineCase{"zero_byte_ends_text", std::string("p(1)\n:x\0p(2)\n", 12), {"p(1)", ":x"}},
                      LineCase{"bom_kept", "\xEF\xBB\xBF:a\n", {"\xEF\xBB\xBF:a"}},
                      LineCase{"blanks_kept", "  x \t\n", {"  x \t"}}),
    test::ByName());

TEST(QuestText, load_missingFile_throwsNamingItAndKeepsTheText) {
    test::TempFolder folder;
    QuestText text;
    text.Load(folder.write("a.pua", "one\ntwo"));
    try {
        text.Load(folder.file("gone.pua"));
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("gone.pua"), std::string::npos) << e.what();
    }
    EXPECT_EQ(text.Lines(), (Lines{"one", "two"}));
}

TEST(QuestText, load_fileChangedOnDisk_newBytesShow) {
    test::TempFolder folder;
    QuestText text;
    const std::string path = folder.write("a.pua", "one");
    text.Load(path);
    const QuestText copy = text;
    folder.write("a.pua", "two\nthree");
    // Same path as before, so lines remembered by file name alone would still give "one" here.
    text.Load(path);
    EXPECT_EQ(text.Lines(), (Lines{"two", "three"}));
    EXPECT_EQ(copy.Lines(), (Lines{"one"}));  // a copy keeps what it had
    folder.write("a.pua", "one");
    text.Load(path);
    EXPECT_EQ(text.Lines(), (Lines{"one"}));
}

TEST(QuestText, load_backslashName_findsTheFileInTheSubfolder) {
    test::TempFolder folder;
    folder.write("sub/inc.pua", ":cave");
    QuestText text;
    text.Load("sub\\inc.pua");
    EXPECT_EQ(text.Lines(), (Lines{":cave"}));
}

TEST(QuestText, setLines_keepsEachLine) {
    QuestText text;
    text.SetLines({"a", "", "b c"});
    EXPECT_EQ(text.size(), 3u);
    EXPECT_EQ(text[2], "b c");
}

TEST(QuestText, trimLine_removesEveryCodeUpTo32FromBothEnds) {
    EXPECT_EQ(TrimLine(" \t\x01:hall \x1F\r"), ":hall");
    EXPECT_EQ(TrimLine(":  hall"), ":  hall");
    // Byte A0 is 160 unsigned but -96 as a signed char, so a signed comparison with 32 would trim
    // it.
    EXPECT_EQ(TrimLine("\xA0x\xA0"), "\xA0x\xA0");  // a non-breaking space is above 32
    EXPECT_EQ(TrimLine(" \t "), "");
}

TEST(TPositions, find_duplicateLabels_firstEntryWinsExactBytes) {
    TPositions labels;
    labels.add({":hall", "a.pua", 3});
    labels.add({":Hall", "a.pua", 5});
    labels.add({":hall", "b.pua", 9});
    labels.add({":  x", "a.pua", 11});
    // Stored names carry the colon and searched names do not: "hall" matches ":hall", while
    // ":hall" would need an entry "::hall". The line is the entry's own number, the index counts
    // from 0, and -1 means not found.
    EXPECT_EQ(labels.FindLabelLine("hall"), 3);
    EXPECT_EQ(labels.FindLabelIndex("hall"), 0);
    EXPECT_EQ(labels.FindLabelLine("Hall"), 5);
    EXPECT_EQ(labels.FindLabelLine("  x"), 11);
    EXPECT_EQ(labels.FindLabelLine("x"), -1);
    EXPECT_EQ(labels.FindLabelLine(":hall"), -1);
    EXPECT_EQ(labels.FindLabelIndex("nowhere"), -1);
    labels.clear();
    EXPECT_EQ(labels.FindLabelLine("hall"), -1);
    EXPECT_EQ(labels.size(), 0u);
}

}  // namespace
}  // namespace korvel
