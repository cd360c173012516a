// A quest's own <bgsound> and <embed> of audio files in the real window: the player
// plays them while their page lasts, the view shows no box for them, and cls() stops them.
#include <QFile>

#include "runtime/PageSounds.h"
#include "sound/SoundSystem.h"
#include "tests/gui/WindowFixture.h"

namespace korvel::test {
namespace {

// One note of a second and a half on the piano, as a Standard MIDI File.
const char kTheme[] =
    "MThd\x00\x00\x00\x06\x00\x00\x00\x01\x01\xE0"
    "MTrk\x00\x00\x00\x0E"
    "\x00\x90\x3C\x64"  // note on, middle C
    "\x8B\x20\x80\x3C\x40"  // after 1440 ticks: note off
    "\x00\xFF\x2F\x00";     // end of track

const char kQuest[] =
    ":start\n"
    "pln('<bgsound src=\"music\\\\theme.mid\" loop=infinite>')\n"
    "pln('<embed src=\"music/shot.wav\" width=160 height=60>')\n"
    "pln('Music plays.')\n"
    "act(\"cls(); pln('Silence.')\", 'Quiet')\n"
    "endl\n";

class PageSoundWindow : public WindowTest {
protected:
    std::string WriteMusicQuest() {
        const QString folder = questDir_.path();
        QDir().mkpath(folder + "/music");
        QFile theme(folder + "/music/theme.mid");
        EXPECT_TRUE(theme.open(QIODevice::WriteOnly));
        theme.write(kTheme, sizeof kTheme - 1);
        QFile quest(folder + "/music.pua");
        EXPECT_TRUE(quest.open(QIODevice::WriteOnly));
        quest.write(kQuest);
        return folder.toStdString() + "/music.pua";
    }
    bool SilentBackend() { return P().sound()->Name() == "silent"; }
};

TEST_F(PageSoundWindow, bgsoundOfAMidiFile_playsForEverUntilCls) {
    const std::string quest = WriteMusicQuest();
    Start({quest});
    ASSERT_TRUE(WaitUntil([&] { return ViewText(View()).contains("Music plays."); }, 5000));
    Settle();
    Screenshot(*form, "page-sound-playing");

    const auto& started = P().pageSounds().started();
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[0].file, questDir_.path().toStdString() + "/music/theme.mid");
    EXPECT_EQ(started[0].plays, PageSound::kForever);
    EXPECT_TRUE(started[0].sound->Looping());
    EXPECT_EQ(started[1].file, questDir_.path().toStdString() + "/music/shot.wav");
    EXPECT_EQ(started[1].plays, 1);
    Sound* theme = started[0].sound;
    if (!SilentBackend()) {
        EXPECT_TRUE(theme->Playing());
    }
    // The embed is the player's: no box in the page.
    EXPECT_EQ(InFrame(View(), "const r = doc.embeds[0].getBoundingClientRect(); return r.width + r.height;").toInt(), 0);

    const QPoint quiet = LinkCentre(View(), "Quiet");
    ASSERT_FALSE(quiet.isNull());
    ClickAt(quiet);
    ASSERT_TRUE(WaitUntil([&] { return ViewText(View()).contains("Silence."); }, 5000));
    Settle();
    Screenshot(*form, "page-sound-after-cls");
    EXPECT_TRUE(P().pageSounds().started().empty());
    EXPECT_FALSE(theme->Playing());
}

}  // namespace
}  // namespace korvel::test
