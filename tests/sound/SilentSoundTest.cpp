// The silent backend plays nothing but keeps what the scripts set.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "sound/silent/SilentSound.h"

namespace korvel {
namespace {

class SilentSoundTest : public ::testing::Test {
protected:
    SilentSoundSystem system_;
    Sound& sound_ = system_.Load("music.ogg");
};

void ExpectDefaults(const Sound& sound) {
    EXPECT_FALSE(sound.Playing());
    EXPECT_EQ(sound.Frequency(), 0.0f);
    EXPECT_EQ(sound.Volume(), 1.0f);
    EXPECT_EQ(sound.PositionMs(), 0u);
    EXPECT_EQ(sound.LengthMs(), 0u);
}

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

TEST_F(SilentSoundTest, loopingPlay_endsAtOnce) {
    sound_.SetLooping(true);
    sound_.Play();
    EXPECT_FALSE(sound_.Playing());
}

TEST_F(SilentSoundTest, settings_readBackBeforeAndAfterAPlay) {
    SetEverything(sound_);
    ExpectEverythingSet(sound_);

    sound_.Play();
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

}  // namespace
}  // namespace korvel
