// The Player's hold, as a replay uses it: the scripts' sounds and the page's while the
// game's clock answers recorded times, and what is heard once the hold ends. The
// silent backend plays on the real clock, so what is heard after the release is
// looked at within the second it takes at most.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "runtime/PageSounds.h"
#include "runtime/ScriptHost.h"
#include "sound/Sound.h"
#include "sound/SoundSystem.h"
#include "tests/runtime/RuntimeFixture.h"
#include "tests/support/sound/SoundFiles.h"

namespace korvel {
namespace {

class HeldSoundsTest : public test::RuntimeTest {
protected:
    HeldSoundsTest() { test::WriteSilentWav(folder_.file("music.wav"), 10.0); }

    // A quest whose first page plays the music for ever, and whose "clear" clears it.
    void LoadMusicQuest() {
        LoadQuest("quest.pua", ":start\npln('<bgsound src=music.wav loop=-1>')\nendl\n:clear\ncls()\nendl\n");
        player_.UpdatePageSounds();
    }

    void Hold() { player_.HoldSounds([this] { return gameMs_; }); }
    std::int64_t Number(const std::string& expression) { return std::stoll(Eval(expression)); }

    std::int64_t gameMs_ = 50'000;
};

TEST_F(HeldSoundsTest, musicStartedInAHoldBeforeTheSoundSystem_playsOnFromWhereItWouldBe) {
    ASSERT_EQ(player_.sound(), nullptr);
    Hold();
    Run("m = main.sound('music.wav') m.loop = true m:play()");
    gameMs_ += 25'000;
    EXPECT_EQ(Eval("m.playing"), "true");
    EXPECT_EQ(Eval("m.position"), "5000");
    player_.ReleaseSounds();
    EXPECT_FALSE(player_.soundsHeld());
    EXPECT_EQ(Eval("m.playing"), "true");
    const std::int64_t position = Number("m.position");
    EXPECT_GE(position, 5000);
    EXPECT_LT(position, 6000);
}

TEST_F(HeldSoundsTest, soundMadeInAHold_playsWhenAskedAfterIt) {
    Hold();
    Run("n = main.sound('music.wav')");
    player_.ReleaseSounds();
    player_.ReleaseSounds();  // not held: nothing
    Run("n:play()");
    EXPECT_EQ(Eval("n.playing"), "true");
    EXPECT_LT(Number("n.position"), 1000);
}

TEST_F(HeldSoundsTest, pageSoundStillDue_playsOnFromWhereItWouldBe) {
    player_.CreateSoundSystem();
    Hold();
    LoadMusicQuest();
    ASSERT_EQ(player_.pageSounds().started().size(), 1u);
    const Sound& music = *player_.pageSounds().started()[0].sound;
    gameMs_ += 12'000;
    EXPECT_EQ(music.PositionMs(), 2000u);
    player_.ReleaseSounds();
    EXPECT_TRUE(music.Playing());
    EXPECT_GE(music.PositionMs(), 2000u);
    EXPECT_LT(music.PositionMs(), 3000u);
}

TEST_F(HeldSoundsTest, pageSoundOfAPageThatWentInTheHold_staysSilent) {
    player_.CreateSoundSystem();
    Hold();
    LoadMusicQuest();
    ASSERT_EQ(player_.pageSounds().started().size(), 1u);
    const Sound& music = *player_.pageSounds().started()[0].sound;
    gameMs_ += 1000;
    Run("proc('clear')");
    player_.UpdatePageSounds();
    player_.ReleaseSounds();
    EXPECT_FALSE(music.Playing());
}

}  // namespace
}  // namespace korvel
