// The silent backend plays nothing but keeps what the scripts set.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include <functional>

#include "sound/silent/SilentSound.h"
#include "tests/support/CaseName.h"
#include "tests/support/TempFolder.h"
#include "tests/support/sound/SoundFiles.h"

namespace korvel {
namespace {

// The order of the members matters: sound_ comes from calling Load on system_, so system_ must be
// built first. googletest builds a new fixture for each test, so settings made in one do not reach
// the next.
class SilentSoundTest : public ::testing::Test {
protected:
    SilentSoundSystem system_;
    Sound& sound_ = system_.Load("music.ogg");
};

// Looping is left out because Play keeps it while the values checked here go back, so the callers
// check it themselves.
void ExpectDefaults(const Sound& sound) {
    EXPECT_FALSE(sound.Playing());
    EXPECT_EQ(sound.Frequency(), 0.0f);
    EXPECT_EQ(sound.Volume(), 1.0f);
    EXPECT_EQ(sound.PositionMs(), 0u);
    EXPECT_EQ(sound.LengthMs(), 0u);
}

// Each value differs from its default, so a setter that did nothing would show. All of them have
// exact float forms, so the read-back can compare with EXPECT_EQ.
void SetEverything(Sound& sound) {
    sound.SetFrequency(22050.0f);
    sound.SetVolume(0.25f);
    sound.SetPositionMs(1500);
    sound.SetLooping(true);
}

void ExpectEverythingSet(const Sound& sound) {
    EXPECT_EQ(sound.Frequency(), 22050.0f);
    EXPECT_EQ(sound.Volume(), 0.25f);
    EXPECT_EQ(sound.PositionMs(), 1500u);
    EXPECT_TRUE(sound.Looping());
}

TEST_F(SilentSoundTest, newSound_readsAsASoundWithoutSamples) {
    ExpectDefaults(sound_);
    EXPECT_FALSE(sound_.Looping());
    EXPECT_EQ(sound_.PlayCount(), 1u);
}

TEST_F(SilentSoundTest, playCount_isKeptAcrossPlaysAndZeroReadsAsOnce) {
    sound_.SetPlayCount(3);
    sound_.Play();
    EXPECT_EQ(sound_.PlayCount(), 3u);
    sound_.SetPlayCount(0);
    EXPECT_EQ(sound_.PlayCount(), 1u);
}

// A sound of length 0 has nothing to go round, so looping must not leave it playing for good.
TEST_F(SilentSoundTest, loopingPlay_endsAtOnce) {
    sound_.SetLooping(true);
    sound_.Play();
    EXPECT_FALSE(sound_.Playing());
}

TEST_F(SilentSoundTest, settings_readBackBeforeAndAfterAPlay) {
    SetEverything(sound_);
    ExpectEverythingSet(sound_);

    sound_.Play();
    // Play has put frequency, volume and position back to their defaults, so they are set again
    // before the second check.
    SetEverything(sound_);
    ExpectEverythingSet(sound_);
}

TEST_F(SilentSoundTest, play_startsItsVoiceFromTheDefaultsButKeepsLooping) {
    SetEverything(sound_);
    sound_.Play();
    ExpectDefaults(sound_);
    EXPECT_TRUE(sound_.Looping());
}

TEST_F(SilentSoundTest, pauseAndStopOnASoundNeverPlayed_changeNothing) {
    SetEverything(sound_);
    sound_.Pause();
    sound_.Pause();
    sound_.Stop();
    EXPECT_FALSE(sound_.Playing());
    ExpectEverythingSet(sound_);
}

TEST_F(SilentSoundTest, volume_isKeptBetweenSilentAndFull) {
    // NAN compares unequal even to itself, so the table names the plain 0 it must be turned into.
    const struct {
        float set, read;
    } cases[] = {{0.0f, 0.0f}, {1.0f, 1.0f}, {1.5f, 1.0f}, {-0.5f, 0.0f}, {NAN, 0.0f}};
    for (const auto& c : cases) {
        sound_.SetVolume(c.set);
        EXPECT_EQ(sound_.Volume(), c.read) << c.set;
    }
}

// A script's negative position arrives as its low 32 bits and must read back the same.
TEST_F(SilentSoundTest, position_keepsAll32Bits) {
    sound_.SetPositionMs(UINT32_MAX);
    EXPECT_EQ(sound_.PositionMs(), UINT32_MAX);
}

TEST_F(SilentSoundTest, eachLoad_givesASoundOfItsOwn) {
    Sound& again = system_.Load("music.ogg");
    ASSERT_NE(&again, &sound_);
    again.SetLooping(true);
    again.SetVolume(0.5f);
    EXPECT_FALSE(sound_.Looping());
    EXPECT_EQ(sound_.Volume(), 1.0f);
}

// A decoded file plays in the time a real voice would take, on a clock the test moves.
struct TimedCase {
    const char* name;
    std::function<void(Sound&)> before;  // right after play
    int elapsedMs;
    bool playing;
    std::uint32_t positionMs;
};

// The tone lasts 1000 ms at 44100 Hz, and positions count the sound's time, not the clock's. At
// 88200 it is over after 500 ms, so 501 finds it ended; at 22050, 1500 ms of clock move it 750 ms.
// Three plays last 3000 ms: 2250 is 250 into the third and 3001 is past the end. With looping on,
// a count of 2 does not end it, and 5500 is 500 into the sixth round.
const TimedCase kTimed[] = {
    {"just_before_its_end", [](Sound&) {}, 999, true, 999},
    {"past_its_end", [](Sound&) {}, 1001, false, 0},
    {"at_double_pitch_in_half_the_time", [](Sound& s) { s.SetFrequency(88200); }, 501, false, 0},
    {"at_half_pitch_in_twice_the_time", [](Sound& s) { s.SetFrequency(22050); }, 1500, true, 750},
    {"paused_time_not_counted", [](Sound& s) { s.Pause(); }, 5000, true, 0},
    {"moved_ahead_ends_sooner", [](Sound& s) { s.SetPositionMs(800); }, 300, false, 0},
    {"moved_past_its_end_plays_on", [](Sound& s) { s.SetPositionMs(5000); }, 300, true, 300},
    {"stopped", [](Sound& s) { s.Stop(); }, 10, false, 0},
    {"looping_goes_round", [](Sound& s) { s.SetLooping(true), s.Play(); }, 2250, true, 250},
    {"counted_plays_go_round", [](Sound& s) { s.SetPlayCount(3), s.Play(); }, 2250, true, 250},
    {"counted_plays_end", [](Sound& s) { s.SetPlayCount(3), s.Play(); }, 3001, false, 0},
    {"looping_outlasts_a_count", [](Sound& s) { s.SetPlayCount(2), s.SetLooping(true), s.Play(); }, 5500, true, 500},
};

class SilentTimingTest : public ::testing::TestWithParam<TimedCase> {
protected:
    // Declared first so that it is destroyed last: the sound system is gone before the folder is
    // deleted.
    test::TempFolder folder_;
    std::chrono::steady_clock::time_point now_{};
    // The lambda reads now_ anew at each call, so a test moves time by adding to now_, which is
    // declared above and so is ready when the system is built.
    SilentSoundSystem system_{[this] { return now_; }};
};

TEST_P(SilentTimingTest, voice_keepsTheTimeOfARealOne) {
    const TimedCase& c = GetParam();
    Sound& tone = system_.Load(folder_.write("tone.wav", test::ToneWav({1.0})));
    EXPECT_EQ(tone.LengthMs(), 1000u);
    tone.Play();
    EXPECT_EQ(tone.Frequency(), 44100.0f);
    EXPECT_TRUE(tone.Playing());
    c.before(tone);
    now_ += std::chrono::milliseconds(c.elapsedMs);
    EXPECT_EQ(tone.Playing(), c.playing);
    EXPECT_EQ(tone.PositionMs(), c.positionMs);
}

INSTANTIATE_TEST_SUITE_P(Voices, SilentTimingTest, ::testing::ValuesIn(kTimed), test::ByName());

}  // namespace
}  // namespace korvel
