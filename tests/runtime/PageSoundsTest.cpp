// The player plays the page's own sound elements through the sound system and stops
// them when their page goes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "page/PageControl.h"
#include "page/PageDocument.h"
#include "page/TextWriter.h"
#include "runtime/PageSounds.h"
#include "tests/runtime/RuntimeFixture.h"
#include "tests/support/CaseName.h"
#include "tests/support/sound/SoundFiles.h"

namespace korvel {
namespace {

// A sound system that only writes down what is asked of it: "load F", "play F once",
// "play F x3", "play F forever", "stop F".
class RecordingSystem final : public SoundSystem {
public:
    // The sounds write here through a reference, so one list keeps the order of calls across all
    // of them.
    std::vector<std::string> log;

    std::string_view Name() const override { return "recording"; }
    // Makes a new sound even for a file loaded before, so a "load" missing from the log means that
    // PageSounds used one it already had.
    Sound& Load(const std::string& fileName) override {
        log.push_back("load " + fileName);
        // The vector holds pointers, so the returned reference stays valid when it grows.
        return *sounds_.emplace_back(std::make_unique<RecordedSound>(fileName, log));
    }

private:
    class RecordedSound final : public Sound {
    public:
        RecordedSound(std::string file, std::vector<std::string>& log) : file_(std::move(file)), log_(log) {}
        void Play() override {
            // Looping wins over the count; otherwise a count of 1 reads "once" and 3 reads "x3".
            const std::string times = looping_ ? "forever" : count_ == 1 ? "once" : "x" + std::to_string(count_);
            log_.push_back("play " + file_ + " " + times);
        }
        void Pause() override { log_.push_back("pause " + file_); }
        void Stop() override { log_.push_back("stop " + file_); }
        // Stays false even after Play, so the stops in the expected logs do not depend on a sound
        // still being heard.
        bool Playing() const override { return false; }
        float Frequency() const override { return 0; }
        void SetFrequency(float) override {}
        float Volume() const override { return 1; }
        void SetVolume(float) override {}
        std::uint32_t PositionMs() const override { return 0; }
        void SetPositionMs(std::uint32_t) override {}
        std::uint32_t LengthMs() const override { return 0; }
        bool Looping() const override { return looping_; }
        void SetLooping(bool looping) override { looping_ = looping; }
        std::uint32_t PlayCount() const override { return count_; }
        void SetPlayCount(std::uint32_t count) override { count_ = count; }

    private:
        std::string file_;
        std::vector<std::string>& log_;
        bool looping_ = false;
        std::uint32_t count_ = 1;
    };
    std::vector<std::unique_ptr<RecordedSound>> sounds_;
};

using Log = std::vector<std::string>;

// A page, its writer and the page sounds of a quest in /quest/ (no file is opened).
class PageSoundsFixture {
protected:
    // One event: writes html ("cls" clears the page, as cls() does), then the player
    // looks at the page.
    void Event(const std::string& html) {
        // Goes through the writer as the script function does, since page_.write could only add to
        // the page.
        if (html == "cls")
            ClearPage(writer_);
        else
            page_.write(html);
        // One look after the whole event: whatever was written and cleared before it goes unseen.
        sounds_.Update(page_, system_, "/quest/");
    }

    PageDocument page_;
    TextStyle style_;
    // Holds on to the page and the style, so it is declared after both.
    TextWriter writer_{page_, style_};
    RecordingSystem system_;
    // Declared after system_, whose sounds it refers to, and so destroyed before it.
    PageSounds sounds_;
};

// The log is the complete list of calls after the last event, so an unexpected stop or a second
// load fails the case.
struct SoundCase {
    const char* name;
    std::vector<std::string> events;
    Log log;
};

// Keeps the name of the case readable in GoogleTest's output.
void PrintTo(const SoundCase& c, std::ostream* os) { *os << c.name; }

class PageSoundsEvents : public PageSoundsFixture, public ::testing::TestWithParam<SoundCase> {};

// Events share one page and one PageSounds, so later ones meet the elements and loaded sounds of
// those before.
TEST_P(PageSoundsEvents, eachEvent_startsNewElementsAndStopsThoseOfAGonePage) {
    for (const std::string& html : GetParam().events) Event(html);
    EXPECT_EQ(system_.log, GetParam().log);
}

// Sources resolve against /quest/: ../up.mid gives /up.mid, %20 becomes a space, and a query such
// as ?id=2 is cut off. A file address counts with no host or with localhost; one on another server
// is skipped. Names in the quests' code page reach the sound system as UTF-8. A sound whose page
// has gone is used again without a load, but two elements of one file on the same page need two
// sounds, so that each can be stopped on its own.
INSTANTIATE_TEST_SUITE_P(
    Page, PageSoundsEvents,
    ::testing::Values(
        SoundCase{"bgsound plays once", {"<bgsound src=a.mid>"}, {"load /quest/a.mid", "play /quest/a.mid once"}},
        SoundCase{"loop minus one for ever", {"<bgsound src=a.mid loop=-1>"},
                  {"load /quest/a.mid", "play /quest/a.mid forever"}},
        SoundCase{"loop infinite for ever", {"<bgsound src=a.mid loop=infinite>"},
                  {"load /quest/a.mid", "play /quest/a.mid forever"}},
        SoundCase{"loop three times", {"<bgsound src=a.mid loop=3>"}, {"load /quest/a.mid", "play /quest/a.mid x3"}},
        SoundCase{"upper case tag and attributes", {"<BGSOUND SRC=\"Music\\Theme.MID\" LOOP=2>"},
                  {"load /quest/Music/Theme.MID", "play /quest/Music/Theme.MID x2"}},
        SoundCase{"embed by extension", {"<embed src=\"t.xm\" hidden=true><embed src=pic.swf>"},
                  {"load /quest/t.xm", "play /quest/t.xm once"}},
        SoundCase{"embed by type", {"<embed type=audio/wav src=\"snd?id=2\" loop=true>"},
                  {"load /quest/snd", "play /quest/snd forever"}},
        SoundCase{"embed autostart off stays silent", {"<embed src=a.wav autostart=false>"}, {}},
        SoundCase{"relative sources within the quest folder",
                  {"<bgsound src=\"../up.mid\"><bgsound src=\"./sub/../x%20y.ogg\"><bgsound src=\"/abs/z.wav\">"},
                  {"load /up.mid", "play /up.mid once", "load /quest/x y.ogg", "play /quest/x y.ogg once",
                   "load /abs/z.wav", "play /abs/z.wav once"}},
        SoundCase{"file addresses name their path",
                  {"<bgsound src=\"file:///m/a%231.mid\"><bgsound src=\"FILE://localhost/m/b.mid\">"
                   "<bgsound src=\"file://server/share/c.mid\">"},
                  {"load /m/a#1.mid", "play /m/a#1.mid once", "load /m/b.mid", "play /m/b.mid once"}},
        SoundCase{"network and empty sources are not played",
                  {"<bgsound src=\"http://example.org/a.mid\"><bgsound src=\"  \"><bgsound>"}, {}},
        SoundCase{"name in the quests' code page", {"<bgsound src=\"\xEC\xF3\xE7\xFB\xEA\xE0.mid\">"},
                  {"load /quest/\xD0\xBC\xD1\x83\xD0\xB7\xD1\x8B\xD0\xBA\xD0\xB0.mid",
                   "play /quest/\xD0\xBC\xD1\x83\xD0\xB7\xD1\x8B\xD0\xBA\xD0\xB0.mid once"}},
        SoundCase{"cls stops", {"<bgsound src=a.mid loop=-1>", "cls"},
                  {"load /quest/a.mid", "play /quest/a.mid forever", "stop /quest/a.mid"}},
        SoundCase{"a second page stops the first page's sounds",
                  {"<bgsound src=a.mid loop=-1><embed src=b.wav>", "cls", "<bgsound src=c.mid>"},
                  {"load /quest/a.mid", "play /quest/a.mid forever", "load /quest/b.wav", "play /quest/b.wav once",
                   "stop /quest/a.mid", "stop /quest/b.wav", "load /quest/c.mid", "play /quest/c.mid once"}},
        SoundCase{"an element written across two events starts once complete",
                  {"text <bgsound src=\"a.m", "id\" loop=", "2>"}, {"load /quest/a.mid", "play /quest/a.mid x2"}},
        SoundCase{"later writes start only the new elements",
                  {"<bgsound src=a.mid>", "more text", "<bgsound src=b.mid>"},
                  {"load /quest/a.mid", "play /quest/a.mid once", "load /quest/b.mid", "play /quest/b.mid once"}},
        SoundCase{"a page written again plays the sound loaded before",
                  {"<bgsound src=a.mid>", "cls", "<bgsound src=a.mid loop=-1>"},
                  {"load /quest/a.mid", "play /quest/a.mid once", "stop /quest/a.mid", "play /quest/a.mid forever"}},
        SoundCase{"two elements of one file play apart", {"<bgsound src=a.mid><embed src=a.mid>", "cls"},
                  {"load /quest/a.mid", "play /quest/a.mid once", "load /quest/a.mid", "play /quest/a.mid once",
                   "stop /quest/a.mid", "stop /quest/a.mid"}},
        SoundCase{"closing alone keeps the page and its sounds", {"<bgsound src=a.mid>", "</html>"},
                  {"load /quest/a.mid", "play /quest/a.mid once"}}),
    test::ByName{});

class PageSoundsTest : public PageSoundsFixture, public ::testing::Test {};

// The web engine would not have shown such a page either.
TEST_F(PageSoundsTest, elementWrittenAndClearedWithinOneEvent_isNeverPlayed) {
    // Written straight to the page, without the look that Event would take, so the clearing below
    // comes first.
    page_.write("<bgsound src=a.mid>");
    Event("cls");
    EXPECT_EQ(system_.log, Log{});
}

// The list gives the count as PageSound::kForever for loop=-1, while a finite count is also set on
// the sound itself, 4 here. After the clearing the next look empties the list.
TEST_F(PageSoundsTest, startedSounds_listTheCurrentPagesElementsUntilItGoes) {
    Event("<bgsound src=a.mid loop=-1><bgsound src=b.mid loop=4>");
    ASSERT_EQ(sounds_.started().size(), 2u);
    EXPECT_EQ(sounds_.started()[0].file, "/quest/a.mid");
    EXPECT_EQ(sounds_.started()[0].plays, PageSound::kForever);
    EXPECT_EQ(sounds_.started()[1].file, "/quest/b.mid");
    EXPECT_EQ(sounds_.started()[1].sound->PlayCount(), 4u);
    Event("cls");
    EXPECT_TRUE(sounds_.started().empty());
}

// The player's own look at the page: sources within the quest's folder, through the
// program's sound system (silent here).
class PlayerPageSounds : public test::RuntimeTest {
protected:
    // Without a sound system UpdatePageSounds does nothing, so it is made before any test writes a
    // page.
    PlayerPageSounds() { player_.CreateSoundSystem(); }
};

// The C++ and Lua escapes leave one backslash in the source, which becomes a slash. No such file
// exists here, yet the element is listed under the path it names. Three plays are a count, not a
// loop.
TEST_F(PlayerPageSounds, questsBgsound_playsFromTheQuestsFolderUntilCls) {
    const std::string quest = LoadQuest("game/quest.pua",
                                        ":start\npln('<bgsound src=\"music\\\\theme.mid\" loop=3>')\nendl\n"
                                        ":clear\ncls()\nendl\n");
    player_.UpdatePageSounds();
    ASSERT_EQ(player_.pageSounds().started().size(), 1u);
    // Refers into the player's list, so it is used only before the update below, which empties
    // that list.
    const PageSounds::Started& started = player_.pageSounds().started()[0];
    EXPECT_EQ(started.file, folder_.folder() + "game/music/theme.mid");
    EXPECT_EQ(started.sound->PlayCount(), 3u);
    EXPECT_FALSE(started.sound->Looping());
    // proc only changes the page; the sound is let go at the next update, as after an event in the
    // program.
    Run("proc('clear')");
    player_.UpdatePageSounds();
    EXPECT_TRUE(player_.pageSounds().started().empty());
}

// As a quest made on Windows names it: the file on the disk is game/Music/Theme.mid.
TEST_F(PlayerPageSounds, bgsoundInAnotherLetterCase_playsTheFileItMeans) {
    // The disk has Music/Theme.mid and the page asks for MUSIC\theme.MID; the listed file must
    // carry the spelling on the disk, for the folder as well as the name.
    folder_.write("game/Music/Theme.mid", "MThd");
    LoadQuest("game/quest.pua", ":start\npln('<bgsound src=\"MUSIC\\\\theme.MID\">')\nendl\n");
    player_.UpdatePageSounds();
    ASSERT_EQ(player_.pageSounds().started().size(), 1u);
    EXPECT_EQ(player_.pageSounds().started()[0].file, folder_.folder() + "game/Music/Theme.mid");
}

// Its last chunk is odd and lacks its pad byte: the reader once went past the end.
TEST_F(PlayerPageSounds, damagedMidiFile_isASoundThatDidNotLoadAndTheOthersPlay) {
    // The RIFF size 13 covers the form type, the chunk's name, its length field and one data byte:
    // 4 + 4 + 4 + 1. The explicit length 21 is needed because the text would otherwise end at its
    // first zero byte.
    folder_.write("game/odd.mid", std::string("RIFF\x0d\0\0\0RMIDabcd\x01\0\0\0x", 21));
    folder_.write("game/a.mid", test::NoteMidi());
    LoadQuest("game/quest.pua", ":start\npln('<bgsound src=odd.mid><bgsound src=a.mid>')\nendl\n");
    ::testing::internal::CaptureStderr();
    // Files are loaded during this call, so the message about the damaged one is written while
    // stderr is captured.
    player_.UpdatePageSounds();
    const std::string said = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(player_.pageSounds().started().size(), 2u);
    // The damaged sound keeps its place in the list with length 0, so the second element is still
    // at index 1 and plays.
    EXPECT_EQ(player_.pageSounds().started()[0].sound->LengthMs(), 0u);
    EXPECT_FALSE(player_.pageSounds().started()[0].sound->Playing());
    EXPECT_EQ(player_.pageSounds().started()[1].sound->LengthMs(), 500u);
    EXPECT_TRUE(player_.pageSounds().started()[1].sound->Playing());
    EXPECT_EQ(said, "korvel: the sound file \"" + folder_.folder() +
                        "game/odd.mid\" did not load: its MIDI data is damaged\n");
}

// With no quest loaded, relative sources are taken from intro/ within the program's folder.
TEST_F(PlayerPageSounds, beforeAQuest_sourcesAreWithinTheIntroFolder) {
    player_.page().write("<bgsound src=intro.mid loop=infinite>");
    player_.UpdatePageSounds();
    ASSERT_EQ(player_.pageSounds().started().size(), 1u);
    EXPECT_EQ(player_.pageSounds().started()[0].file, folder_.folder() + "intro/intro.mid");
    EXPECT_TRUE(player_.pageSounds().started()[0].sound->Looping());
}

TEST(PlayerPageSoundsBeforeStartup, withoutASoundSystem_nothingIsLookedAtYet) {
    // Builds its own Player, because the fixture above makes a sound system at once. The folder
    // and shell come first, as the player is constructed from them.
    test::TempFolder folder;
    test::FakeShell shell;
    Player player(shell, folder.folder());
    player.page().write("<bgsound src=a.mid>");
    // Must not mark the element as seen, or the update after CreateSoundSystem would find nothing
    // new and the sound would never start.
    player.UpdatePageSounds();
    EXPECT_TRUE(player.pageSounds().started().empty());
    player.CreateSoundSystem();
    player.UpdatePageSounds();  // the element is still new to it
    EXPECT_EQ(player.pageSounds().started().size(), 1u);
}

}  // namespace
}  // namespace korvel
