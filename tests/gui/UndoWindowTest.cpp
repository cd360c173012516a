// Undo and redo in the real window, with the real keys: the demo's pages come back byte
// for byte in one showing, a save the game wrote later stays as it is, and the music
// box that was playing plays on.
#include <QFile>

#include "app/game/Game.h"
#include "page/PageDocument.h"
#include "runtime/ScriptHost.h"
#include "tests/gui/DemoFixture.h"

namespace korvel::test {
namespace {

// Thirty moves through the house that leave the hall's clock stopped, so the timer's
// ticks change no page: a save at move 9 and at move 25, the music box switched on at 12.
const char* const kMoves[] = {
    "hall", "old library", "hall", "cellar", ":pick('lamp')", "hall", "old library", ":pick('key')",
    ":save_game()", "hall", "music room", ":music('switch')", ":music('louder')", "hall", "garden",
    "start", "hall", "music room", ":music('faster')", "hall", "garden", "start", "hall", "music room",
    ":save_game()", "hall", "garden", "start", "hall", "music room"};

class UndoWindow : public DemoWindow {
protected:
    std::string Html() {
        std::string html;
        P().page().writeHtml([&](std::string_view piece) { html += piece; });
        return html;
    }
    QByteArray SaveFile() {
        QFile file(questDir_.path() + "/demo.sav");
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // A key chord of the window's, and the page it leaves once the view shows it.
    void Chord(const QString& keys) {
        const int shown = shows_;
        PressKey(*form, keys);
        ASSERT_TRUE(WaitUntil([&] { return shows_ > shown; }, 5000)) << keys.toStdString();
        Settle();
    }
    bool MusicBoxPlays() {
        return P().host().RunChunk("korvel_test_playing = tostring(musicbox.playing)") == 0 &&
               Global("korvel_test_playing") == "true";
    }
    int shows_ = 0;
};

TEST_F(UndoWindow, tenUndosGiveMove20_fiveRedosMove25_andTheLaterSaveStays) {
    Start({CopyDemo()});
    ASSERT_TRUE(PageShows(u8"Вы стоите у ворот"));
    QObject::connect(form.get(), &TForm1::eventHandled, [&] { ++shows_; });
    std::vector<std::string> pages{Html()};
    for (const char* move : kMoves) {
        form->game().FollowLink(move);
        pages.push_back(Html());
    }
    Settle();
    const QByteArray savedAt25 = SaveFile();
    ASSERT_FALSE(savedAt25.isEmpty());
    ASSERT_TRUE(MusicBoxPlays());
    FocusPage();

    for (int i = 0; i < 10; ++i) Chord("ctrl+z");
    EXPECT_EQ(Html(), pages[20]);
    EXPECT_TRUE(MusicBoxPlays()) << "the music box stopped with the undo";
    ASSERT_TRUE(PageShows(u8"Просторный зал"));
    Screenshot(*form, "undo-back-at-move-20");

    for (int i = 0; i < 3; ++i) Chord("ctrl+shift+z");
    EXPECT_EQ(form->game().journal().size(), 23u);
    for (int i = 0; i < 2; ++i) Chord("ctrl+y");
    EXPECT_EQ(form->game().journal().size(), 25u);
    EXPECT_EQ(Html(), pages[25]);
    Screenshot(*form, "undo-redone-to-move-25");

    // Back to move 10: the replay saves at move 9 again, aside.
    for (int i = 0; i < 15; ++i) Chord("ctrl+z");
    EXPECT_EQ(Html(), pages[10]);
    EXPECT_EQ(SaveFile(), savedAt25) << "the replay wrote over the save of move 25";
    std::string kinds;  // what the journal holds, for the message
    for (std::size_t i = 0; i < form->game().journal().kept(); ++i) {
        const Action& action = form->game().journal()[i].action;
        kinds += std::to_string(int(action.kind)) + ":" + action.text + ":" + std::to_string(action.key) + " ";
    }
    EXPECT_EQ(form->game().journal().size(), 10u) << "the chords' own keys became moves: " << kinds;
}

}  // namespace
}  // namespace korvel::test
