// Held sounds, as in a replay: nothing reaches the backend's voices while held, the
// held voices answer from the hold's clock, and at the release the ones that would
// still be playing go on in the backend from where they would be. The backend is the
// silent one on a clock of the test's own, so what it plays is exact.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sound/HeldSoundSystem.h"
#include "sound/silent/SilentSound.h"
#include "tests/support/CaseName.h"
#include "tests/support/TempFolder.h"
#include "tests/support/sound/SoundFiles.h"

namespace korvel {
namespace {

using namespace std::chrono_literals;

// What is heard: the backend's sounds, in the order they were loaded.
class HeardSystem final : public SoundSystem {
public:
    // The lambda captures the caller's variable by reference, so backend time moves whenever the
    // test changes it. That variable must outlive this system.
    explicit HeardSystem(const std::chrono::steady_clock::time_point& now) : silent_([&now] { return now; }) {}

    std::string_view Name() const override { return "heard"; }
    // emplace_back returns the stored pointer, so the caller gets the very sound that is kept in
    // the list.
    Sound& Load(const std::string& fileName) override { return *loaded.emplace_back(&silent_.Load(fileName)); }

    std::vector<Sound*> loaded;

private:
    SilentSoundSystem silent_;
};

class HeldSoundTest : public ::testing::Test {
protected:
    // The clock is read through this lambda, so Wait only has to change heldMs_ for held time to
    // pass. The backend's realNow_ stays where it is.
    void Hold() { system_.Hold([this] { return heldMs_; }); }
    void Wait(std::int64_t ms) { heldMs_ += ms; }
    // at() throws for an index that has not been loaded, which fails the test instead of reading
    // past the list.
    Sound& Heard(std::size_t i = 0) { return *heard_->loaded.at(i); }

    // Members are built in this order and destroyed in reverse: the folder has to exist before the
    // tone is written into it, and realNow_ has to outlive the backend that reads it.
    test::TempFolder folder_;
    const std::string tone_ = folder_.write("tone.wav", test::ToneWav({1.0}));  // 1000 ms at 44100 Hz
    std::chrono::steady_clock::time_point realNow_;
    // Positions count from the moment of Play, so with a start this far from zero a raw clock
    // reading taken for a position would show at once.
    std::int64_t heldMs_ = 1'000'000;
    // Only borrowed here: system_ takes ownership on the next line, and the pointer is good for as
    // long as system_ lives.
    HeardSystem* heard_ = new HeardSystem(realNow_);
    HeldSoundSystem system_{std::unique_ptr<SoundSystem>(heard_)};
};

TEST_F(HeldSoundTest, loopingSoundPlayedWhileHeld_playsOnAfterReleaseFromWhereItWouldBe) {
    Hold();
    Sound& music = system_.Load(tone_);
    music.SetLooping(true);
    music.Play();
    Wait(2500);
    EXPECT_FALSE(Heard().Playing());
    system_.Release();
    EXPECT_FALSE(system_.held());
    EXPECT_TRUE(Heard().Playing());
    EXPECT_EQ(Heard().PositionMs(), 500u);
    // From 500 ms, another 700 on the backend's clock makes 1200, which wraps at the 1000 ms
    // length to 200.
    realNow_ += 700ms;
    EXPECT_TRUE(music.Playing());
    EXPECT_EQ(music.PositionMs(), 200u);
}

struct HeldCase {
    const char* name;
    std::function<void(Sound&, const std::function<void(std::int64_t)>& wait)> play;
    // A paused voice counts as playing too.
    bool playing;             // at the release
    std::uint32_t atMs;       // the position then
    std::uint32_t laterMs;    // the heard voice's position 100 ms after it
};

void PrintTo(const HeldCase& c, std::ostream* os) { *os << c.name; }

class HeldVoiceTest : public HeldSoundTest, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(HeldVoiceTest, heldVoice_answersFromTheClockAndGoesOnAsThatAfterRelease) {
    const HeldCase& c = GetParam();
    Sound& sound = system_.Load(tone_);
    Hold();
    c.play(sound, [this](std::int64_t ms) { Wait(ms); });
    EXPECT_EQ(sound.Playing(), c.playing);
    EXPECT_EQ(sound.PositionMs(), c.atMs);
    EXPECT_FALSE(Heard().Playing());
    system_.Release();
    EXPECT_EQ(Heard().Playing(), c.playing);
    EXPECT_EQ(Heard().PositionMs(), c.atMs);
    // After the release the position moves by the backend's clock, so heldMs_ is left alone here.
    realNow_ += 100ms;
    EXPECT_EQ(sound.PositionMs(), c.laterMs);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeldVoiceTest,
    ::testing::Values(
        HeldCase{"neverPlayed", [](Sound&, auto& wait) { wait(500); }, false, 0, 0},
        HeldCase{"loopingWrapsAtItsEnd",
                 [](Sound& s, auto& wait) {
                     s.SetLooping(true);
                     s.Play();
                     // 2500 ms is two whole loops and 500 ms of the third.
                     wait(2500);
                 },
                 true, 500, 600},
        HeldCase{"onceEndsAtItsLength",
                 [](Sound& s, auto& wait) {
                     s.Play();
                     // Past the 1000 ms length the voice is over, and a voice that is over reports
                     // position 0.
                     wait(1200);
                 },
                 false, 0, 0},
        HeldCase{"threeRunsPlayThreeLengths",
                 [](Sound& s, auto& wait) {
                     s.SetPlayCount(3);
                     s.Play();
                     // Three runs make 3000 ms, so 2500 falls 500 ms into the last one.
                     wait(2500);
                 },
                 true, 500, 600},
        HeldCase{"threeRunsEndAfterThreeLengths",
                 [](Sound& s, auto& wait) {
                     s.SetPlayCount(3);
                     s.Play();
                     wait(3100);
                 },
                 false, 0, 0},
        HeldCase{"pausedTimeDoesNotCountAndThePauseGoesOver",
                 [](Sound& s, auto& wait) {
                     s.Play();
                     wait(300);
                     s.Pause();
                     // Only the 300 ms before the pause count. The voice reaches the backend
                     // paused, so 100 ms after the release it is still at 300.
                     wait(5000);
                 },
                 true, 300, 300},
        HeldCase{"resumedGoesOnFromWhereItPaused",
                 [](Sound& s, auto& wait) {
                     s.Play();
                     wait(300);
                     s.Pause();
                     wait(5000);
                     // The second Pause resumes the voice: 300 ms before the pause and 200 after
                     // it make 500.
                     s.Pause();
                     wait(200);
                 },
                 true, 500, 600},
        HeldCase{"stoppedEnds",
                 [](Sound& s, auto& wait) {
                     s.SetLooping(true);
                     s.Play();
                     wait(300);
                     s.Stop();
                     wait(300);
                 },
                 false, 0, 0},
        HeldCase{"movedGoesOnFromThere",
                 [](Sound& s, auto& wait) {
                     s.Play();
                     s.SetPositionMs(800);
                     wait(50);
                 },
                 true, 850, 950},
        HeldCase{"doubleFrequencyRunsTwiceAsFast",
                 [](Sound& s, auto& wait) {
                     s.Play();
                     // 88200 is twice the tone's 44100 Hz, so 250 ms of clock cover 500 ms of
                     // sound, and the 100 ms after the release cover 200 more.
                     s.SetFrequency(88200.0f);
                     wait(250);
                 },
                 true, 500, 700},
        HeldCase{"playedAgainStartsOver",
                 [](Sound& s, auto& wait) {
                     s.Play();
                     wait(700);
                     // The position counts from this second Play. Carried on from the first it
                     // would be 1100, past the end.
                     s.Play();
                     wait(400);
                 },
                 true, 400, 500}),
    test::ByName());

TEST_F(HeldSoundTest, heardVoice_takesTheHeldVoicesSettingsAndOnlyTheRunsItHasLeft) {
    Sound& sound = system_.Load(tone_);
    Hold();
    sound.SetPlayCount(3);
    sound.Play();
    sound.SetVolume(0.25f);
    sound.SetFrequency(22050.0f);
    Wait(3000);  // a run and a half at half the rate
    system_.Release();
    EXPECT_EQ(Heard().Volume(), 0.25f);
    EXPECT_EQ(Heard().Frequency(), 22050.0f);
    EXPECT_EQ(Heard().PositionMs(), 500u);
    // The count is still the sound's setting, although the voice itself has only a run and a half
    // to go.
    EXPECT_EQ(Heard().PlayCount(), 3u);
    EXPECT_FALSE(Heard().Looping());
    realNow_ += 2900ms;  // the run and a half left, at half the rate
    EXPECT_TRUE(Heard().Playing());
    // 1500 ms of sound take 3000 ms at this rate, so the voice is on at 2900 and over at 3100.
    realNow_ += 200ms;
    EXPECT_FALSE(Heard().Playing());
}

// Looping belongs to the sound, and a voice keeps the looping it started with.
TEST_F(HeldSoundTest, loopingVoice_loopsOnAfterItsSoundStoppedLooping) {
    Sound& sound = system_.Load(tone_);
    Hold();
    sound.SetLooping(true);
    sound.Play();
    sound.SetLooping(false);
    // This is 950 ms into the third loop, so the 100 ms after the release cross the end and land
    // at 50. A voice that followed its sound's setting would have ended at 1000.
    Wait(2950);
    system_.Release();
    EXPECT_FALSE(Heard().Looping());
    realNow_ += 100ms;
    EXPECT_TRUE(Heard().Playing());
    EXPECT_EQ(Heard().PositionMs(), 50u);
}

TEST_F(HeldSoundTest, hold_endsTheVoicesThatPlayForGood) {
    Sound& sound = system_.Load(tone_);
    sound.SetLooping(true);
    sound.Play();
    Hold();
    EXPECT_FALSE(Heard().Playing());
    EXPECT_FALSE(sound.Playing());
    system_.Release();
    // A voice cut by the start of the hold does not come back at the release, while the looping
    // setting of its sound survives.
    EXPECT_FALSE(Heard().Playing());
    EXPECT_TRUE(sound.Looping());
}

TEST_F(HeldSoundTest, soundLoadedWhileHeld_playsForRealAfterRelease) {
    Hold();
    Sound& sound = system_.Load(tone_);
    EXPECT_EQ(sound.LengthMs(), 1000u);
    system_.Release();
    sound.Play();
    EXPECT_TRUE(Heard().Playing());
}

TEST_F(HeldSoundTest, fileThatDidNotLoad_playsAndEndsAtOnceAsWithoutHold) {
    Hold();
    Sound& sound = system_.Load(folder_.file("missing.wav"));
    // With a length of 0 there is nothing to wrap around, so even a looping voice has to end at
    // once.
    sound.SetLooping(true);
    sound.Play();
    EXPECT_FALSE(sound.Playing());
    EXPECT_EQ(sound.LengthMs(), 0u);
    system_.Release();
    EXPECT_FALSE(Heard().Playing());
}

TEST_F(HeldSoundTest, clockThatGoesBack_countsAsItsLatestReading) {
    Hold();
    Sound& sound = system_.Load(tone_);
    sound.Play();
    Wait(300);
    EXPECT_EQ(sound.PositionMs(), 300u);
    Wait(-10'000);
    EXPECT_EQ(sound.PositionMs(), 300u);
    // The reading fell from 1,000,300 to 990,300 without moving the voice. Time counts again once
    // the clock passes its highest reading, here 500 ms after the Play.
    heldMs_ = 1'000'000 + 500;
    EXPECT_EQ(sound.PositionMs(), 500u);
}

TEST_F(HeldSoundTest, secondHold_takesItsClockAndGoesOnFromTheTimeReached) {
    Hold();
    Sound& sound = system_.Load(tone_);
    sound.Play();
    Wait(300);
    // The new clock's first reading, -50, stands for the 300 ms already reached. Only its advance
    // counts: from -50 to 150 is 200 ms, which gives 500.
    std::int64_t otherMs = -50;
    system_.Hold([&] { return otherMs; });
    EXPECT_EQ(sound.PositionMs(), 300u);
    otherMs += 200;
    EXPECT_EQ(sound.PositionMs(), 500u);
    EXPECT_TRUE(system_.held());
}

}  // namespace
}  // namespace korvel
