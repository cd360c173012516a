/*
 * Checks the steps that clear a page, repair its image addresses and bring up the intro page, each
 * judged by the state of the PageDocument afterwards. A TextWriter is bound to one document and
 * one style, and the page functions reach the document through that writer or take it directly.
 * The intro tests put a real file in a temporary program folder, read it back as lines ending in
 * CR LF, and then show it through the writer. Clearing comes before new text is written, and image
 * repair after the markup is in, since it works on the images the document already holds.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "page/PageControl.h"

using namespace korvel;
namespace fs = std::filesystem;

namespace {

struct ProgramFolder : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time in folders of
        // their own.
        dir = fs::temp_directory_path() / ("korvel-page-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir / "intro");
    }
    void TearDown() override { fs::remove_all(dir); }
    // Ends in a slash because the callers and the expected paths put the next folder's name
    // straight after it.
    std::string programDir() const { return dir.string() + "/"; }
    void writeIntro(const std::string& text) const {
        // Binary mode keeps CR and LF as given, which the line-end cases depend on. The stream is
        // a temporary, so the file is closed and complete when the statement ends.
        std::ofstream(dir / "intro" / "intro.htm", std::ios::binary) << text;
    }
};

std::vector<std::string> Sources(const PageDocument& page) {
    std::vector<std::string> s;
    for (std::size_t i = 0; i < page.imageCount(); ++i) s.push_back(page.imageSrc(i));
    return s;
}

}  // namespace

TEST(PageControl, clearPage_leavesOnlyWhatIsWrittenNext) {
    PageDocument page;
    TextStyle style;
    TextWriter writer(page, style);
    writer.WriteHtml("<a href=x>old</a>", true);
    ClearPage(writer);
    writer.WriteHtml("new", false);
    EXPECT_EQ(page.stream(), "new");
    EXPECT_EQ(page.linkCount(), 0u);
}

TEST(PageControl, clearPage_withOpenGate_writesAnEmptySpanAndTurnsThePageBlack) {
    PageDocument page;
    TextStyle style;
    ResetTextStyle(style);
    TextWriter writer(page, style);
    // With the gate open, clearing leaves an empty span in the reset style and a black page; the
    // test above sets no gate and finds nothing left in the stream.
    writer.setStyleGate([] { return true; });
    page.write("old");
    ClearPage(writer);
    EXPECT_EQ(page.stream(),
              "<span style=\"font-weight:normal;font-style:normal;font-size:16px; color:#000000; "
              "TEXT-DECORATION:none;\"></span>");
    EXPECT_EQ(page.bgColor(), "#000000");
}

// The last image takes both steps: about:blank inside it becomes the folder, giving
// sub//quests/q/c.png, and as that does not start with a slash the folder is put in front as well.
TEST(PageControl, fixImageSources_replacesTheBlankPrefixAndKeepsFullPaths) {
    PageDocument page;
    page.write("<img src=a.png><img src=\"/full/x.png\"><img src=b.png><img src=\"sub/about:blankc.png\">");
    FixImageSources(page, "/quests/q/");
    EXPECT_EQ(Sources(page), (std::vector<std::string>{"/quests/q/a.png", "/full/x.png", "/quests/q/b.png",
                                                      "/quests/q/sub//quests/q/c.png"}));
}

TEST(PageControl, fixImageSources_twiceWithTheSameFolder_changesNothingTheSecondTime) {
    // The relative folder is the hard one: after the first pass the source is quests/q/a.png,
    // still not a full path, and must not get the folder a second time.
    for (const char* folder : {"/quests/q/", "quests/q/", ""}) {
        PageDocument page;
        page.write("<img src=a.png><img src=\"/full/x.png\">");
        FixImageSources(page, folder);
        auto once = Sources(page);
        // Empties the list of changes, so that what is taken below comes from the second pass
        // alone.
        page.takeOps();
        FixImageSources(page, folder);
        EXPECT_EQ(Sources(page), once) << folder;
        EXPECT_TRUE(page.takeOps().empty()) << folder;
    }
}

TEST_F(ProgramFolder, readIntroPage_endsEveryLineWithCrLf) {
    struct Case { const char* file; const char* text; };
    // A lone CR ends a line just as LF does. A last line without an end gets one, but text that
    // already ends in one gets no extra line, and an empty file stays empty.
    for (const Case& c : {Case{"a\r\nb\nc\rd", "a\r\nb\r\nc\r\nd\r\n"}, Case{"a\n", "a\r\n"},
                          Case{"a\n\n", "a\r\n\r\n"}, Case{"\r\n\r\n", "\r\n\r\n"}, Case{"", ""}}) {
        writeIntro(c.file);
        EXPECT_EQ(ReadIntroPage(programDir(), "intro.htm"), c.text) << c.file;
    }
}

TEST_F(ProgramFolder, readIntroPage_missingFile_throwsNamingTheFile) {
    try {
        ReadIntroPage(programDir() + "nowhere/", "intro.en.htm");
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("nowhere/intro/intro.en.htm"), std::string::npos) << e.what();
    }
}

TEST_F(ProgramFolder, showIntroPage_writesTheLinesOnWhiteWithImagesFromTheIntroFolder) {
    writeIntro("<body bgcolor=black><img src=logo.png>\n<a href=\"$SYSTEM_x\">x</a>\n");
    PageDocument page;
    TextStyle style;
    TextWriter writer(page, style);
    ShowIntroPage(writer, programDir(), "intro.htm");
    // The LF of each line's CR LF has become a line break element while the CR stays, and one more
    // break closes the page.
    EXPECT_EQ(page.stream(), "<body bgcolor=black><img src=logo.png>\r<br><a href=\"$SYSTEM_x\">x</a>\r<br><br/>");
    // White wins although the body tag in the file asks for black.
    EXPECT_EQ(page.bgColor(), "#ffffff");
    EXPECT_EQ(Sources(page), (std::vector<std::string>{programDir() + "intro/logo.png"}));
    EXPECT_EQ(IntroFolder(programDir()), programDir() + "intro/");
}
