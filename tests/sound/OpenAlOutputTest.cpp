// What the OpenAL backend sends to the sound card, read back from OpenAL Soft's
// wave-file writer. The writer works in real time, so each case plays for a few
// hundred milliseconds and measures with a margin for the mixer's grain of time.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <new>
#include <stdexcept>
#include <thread>

#include "sound/HeldSoundSystem.h"
#include "sound/openal/OpenAlSystem.h"
#include "tests/support/CaseName.h"
#include "tests/support/TempFolder.h"
#include "tests/support/sound/SoundFiles.h"
#include "tests/support/sound/WaveCapture.h"

namespace korvel {
namespace {

using namespace std::chrono_literals;

// Allowed error in milliseconds, either way, for a measured span or gap.
constexpr double kSlackMs = 40;

class OpenAlOutputTest : public ::testing::Test {
protected:
    // The wave output is chosen before the system starts, because the device is opened at the
    // start. A failed ASSERT here keeps the test body from running.
    void SetUp() override {
        output_ = test::UseWaveOutput();
        system_ = openal::OpenAlSystem::Start();
        ASSERT_NE(system_, nullptr) << "the wave writer did not open";
    }

    Sound& Load(const std::string& name, const std::string& bytes) {
        return system_->Load(folder_.write(name, bytes));
    }
    // Each call writes the same file name again, so a later tone replaces the earlier one's file
    // in the folder.
    Sound& Tone(double seconds, double hz = 440) { return Load("tone.wav", test::ToneWav({seconds, hz})); }

    // Closes the output, which completes the file, and gives what it heard.
    std::vector<test::Span> Heard(double threshold = 0.01) {
        // Once the system is gone the sounds it loaded must not be used, so a test asks them
        // everything it needs before it calls Heard.
        system_.reset();
        recording_ = test::ReadWave(output_);
        return test::Spans(recording_, threshold);
    }

    test::TempFolder folder_;
    std::string output_;
    std::unique_ptr<openal::OpenAlSystem> system_;
    test::Recording recording_;
};

TEST_F(OpenAlOutputTest, tonePlayed_isHeardForItsLengthAtItsPitch) {
    Sound& tone = Tone(0.3);
    tone.Play();
    EXPECT_TRUE(tone.Playing());
    // 300 ms of tone and 150 ms to spare, so that the end has surely been noticed.
    std::this_thread::sleep_for(450ms);
    EXPECT_FALSE(tone.Playing());

    const auto spans = Heard();
    ASSERT_EQ(spans.size(), 1u);
    EXPECT_NEAR(spans[0].ms(), 300, kSlackMs);
    EXPECT_NEAR(spans[0].hz, 440, 10);
    EXPECT_GT(spans[0].rms, 0.1);
}

TEST_F(OpenAlOutputTest, volumeHalf_halvesTheLevel) {
    Sound& tone = Tone(0.2);
    tone.Play();
    std::this_thread::sleep_for(300ms);
    // The first tone ended about 100 ms ago, and that silence is what splits the recording into
    // two spans.
    tone.Play();
    tone.SetVolume(0.5f);
    std::this_thread::sleep_for(300ms);

    const auto spans = Heard();
    ASSERT_EQ(spans.size(), 2u);
    // Comparing the two spans with each other keeps the test independent of the tone's own level.
    EXPECT_NEAR(spans[1].rms / spans[0].rms, 0.5, 0.03);
}

TEST_F(OpenAlOutputTest, frequencyDoubled_halvesTheDurationAndDoublesThePitch) {
    Sound& tone = Tone(0.4);
    tone.Play();
    // Set after Play, so it has to reach the voice that is already sounding: 400 ms at twice the
    // rate last 200, and 440 Hz become 880.
    tone.SetFrequency(2 * 44100.0f);
    EXPECT_EQ(tone.Frequency(), 88200.0f);
    std::this_thread::sleep_for(350ms);

    const auto spans = Heard();
    ASSERT_EQ(spans.size(), 1u);
    EXPECT_NEAR(spans[0].ms(), 200, kSlackMs);
    EXPECT_NEAR(spans[0].hz, 880, 20);
}

TEST_F(OpenAlOutputTest, stop_endsTheSoundAtOnce) {
    Sound& tone = Tone(1.0);
    tone.Play();
    std::this_thread::sleep_for(150ms);
    tone.Stop();
    EXPECT_FALSE(tone.Playing());
    EXPECT_EQ(tone.PositionMs(), 0u);
    // If the voice went on after Stop, this wait would make the span about 300 ms long instead of
    // 150.
    std::this_thread::sleep_for(150ms);

    const auto spans = Heard();
    ASSERT_EQ(spans.size(), 1u);
    EXPECT_NEAR(spans[0].ms(), 150, kSlackMs);
}

// The second play does not cut the first: stopping it leaves the first to its end.
TEST_F(OpenAlOutputTest, twoPlays_overlapAndStopEndsOnlyTheSecond) {
    Sound& tone = Tone(0.4);
    tone.Play();
    std::this_thread::sleep_for(100ms);
    tone.Play();
    std::this_thread::sleep_for(100ms);
    // The first voice runs from 0 to 400 ms and the second from 100 to 200, so together they make
    // one span of 400. Had the second Play or this Stop cut the first voice, the span would end
    // near 200.
    tone.Stop();
    // Playing answers for the latest voice, so it is false although the first one still sounds.
    EXPECT_FALSE(tone.Playing());
    std::this_thread::sleep_for(300ms);

    const auto spans = Heard();
    ASSERT_EQ(spans.size(), 1u);
    EXPECT_NEAR(spans[0].ms(), 400, kSlackMs);
}

TEST_F(OpenAlOutputTest, pause_holdsTheVoiceAndTheSecondResumesIt) {
    Sound& tone = Tone(0.3);
    tone.Play();
    std::this_thread::sleep_for(100ms);
    tone.Pause();
    // Read after the pause, so the later comparison can be exact: a paused voice does not move at
    // all, yet still counts as playing.
    const std::uint32_t held = tone.PositionMs();
    std::this_thread::sleep_for(200ms);
    EXPECT_TRUE(tone.Playing());
    EXPECT_EQ(tone.PositionMs(), held);
    tone.Pause();
    std::this_thread::sleep_for(300ms);

    const auto spans = Heard();
    ASSERT_EQ(spans.size(), 2u);
    EXPECT_NEAR(spans[0].ms(), 100, kSlackMs);
    EXPECT_NEAR(spans[1].startMs - spans[0].endMs, 200, kSlackMs);
    // The two parts add up to the whole tone, so the pause neither lost nor repeated any of it.
    EXPECT_NEAR(spans[0].ms() + spans[1].ms(), 300, kSlackMs);
}

TEST_F(OpenAlOutputTest, loop_repeatsUntilStopped) {
    Sound& tone = Tone(0.1);
    tone.SetLooping(true);
    tone.Play();
    std::this_thread::sleep_for(450ms);
    EXPECT_TRUE(tone.Playing());
    tone.Stop();
    std::this_thread::sleep_for(100ms);

    const auto spans = Heard();
    // 450 ms of a 100 ms tone in a single span means that the repeats join without an audible gap.
    ASSERT_EQ(spans.size(), 1u);
    EXPECT_NEAR(spans[0].ms(), 450, kSlackMs);
}

// A sound that does not loop plays through as many times as its play count says.
struct RunsCase {
    const char* name;
    const char* file;
    std::string bytes;
    std::uint32_t runs;
    // Length of all the runs together.
    double ms;
};

class RunsTest : public OpenAlOutputTest, public ::testing::WithParamInterface<RunsCase> {};

TEST_P(RunsTest, playCount_playsTheSoundThatManyTimes) {
    const RunsCase& c = GetParam();
    Sound& sound = Load(c.file, c.bytes);
    sound.SetPlayCount(c.runs);
    sound.Play();
    // Looks 60 ms before the expected end and again 140 ms after it. For 600 ms that is at 540 and
    // 740, so one run of the module too few or too many would show.
    std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<int>(c.ms) - 60));
    EXPECT_TRUE(sound.Playing());
    std::this_thread::sleep_for(200ms);
    EXPECT_FALSE(sound.Playing());

    const auto spans = Heard();
    ASSERT_EQ(spans.size(), 1u);
    EXPECT_NEAR(spans[0].ms(), c.ms, kSlackMs);
}

// The expected lengths are totals: 40 runs of 15 ms make 600, and 3 runs of the module make 720,
// at 240 each.
INSTANTIATE_TEST_SUITE_P(
    Voices, RunsTest,
    ::testing::Values(RunsCase{"whole_buffer_beyond_its_queue", "tone.wav", test::ToneWav({0.015}), 40, 600},
                      RunsCase{"streamed_module", "note.mod", test::NoteMod(2), 3, 720}),
    test::ByName());

TEST_F(OpenAlOutputTest, voiceBeyondThePool_takesTheOldestVoicesPlace) {
    std::vector<Sound*> sounds;
    // The bound is inclusive, so this plays one voice more than the pool holds. The tones last a
    // second so that none ends by itself before the checks.
    for (int i = 0; i <= openal::OpenAlSystem::kVoices; ++i) {
        sounds.push_back(&Tone(1.0));
        sounds.back()->Play();
    }
    EXPECT_FALSE(sounds[0]->Playing());
    EXPECT_EQ(sounds[0]->PositionMs(), 0u);
    for (std::size_t i = 1; i < sounds.size(); ++i) EXPECT_TRUE(sounds[i]->Playing()) << i;
    // A stale voice is out of reach: stopping it leaves the voice that took its place.
    sounds[0]->Stop();
    EXPECT_TRUE(sounds.back()->Playing());
}

TEST_F(OpenAlOutputTest, tenMinuteFile_loadsAtOnceAndPlays) {
    const std::string path = folder_.file("long.wav");
    test::WriteSilentWav(path, 600);
    const auto start = std::chrono::steady_clock::now();
    Sound& music = system_->Load(path);
    // The bound holds only if Load does not decode all ten minutes first.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 100ms);
    EXPECT_EQ(music.LengthMs(), 600000u);
    music.Play();
    // Leaves 100 ms to play, so the voice is over well within the wait.
    music.SetPositionMs(599900);
    std::this_thread::sleep_for(200ms);
    EXPECT_FALSE(music.Playing());
}

// Whole in one buffer, or streamed as it plays: a move ahead shortens what is heard.
struct PositionCase {
    const char* name;
    double seconds;
};

class PositionTest : public OpenAlOutputTest, public ::testing::WithParamInterface<PositionCase> {};

TEST_P(PositionTest, position_skipsAhead) {
    const double seconds = GetParam().seconds;
    Sound& tone = Tone(seconds);
    tone.Play();
    // Leaves 250 ms to play: the target is 750 for the one-second tone and 11750 for the
    // twelve-second one.
    const auto target = static_cast<std::uint32_t>(seconds * 1000 - 250);
    tone.SetPositionMs(target);
    EXPECT_GE(tone.PositionMs(), target);
    // The voice plays on between the calls, so the position may be a little past the target.
    EXPECT_LT(tone.PositionMs(), target + 100);
    std::this_thread::sleep_for(450ms);

    const auto spans = Heard();
    ASSERT_EQ(spans.size(), 1u);
    // Without the move the tone would sound for the whole 450 ms wait.
    EXPECT_NEAR(spans[0].ms(), 250, kSlackMs);
}

INSTANTIATE_TEST_SUITE_P(Voices, PositionTest,
                         ::testing::Values(PositionCase{"whole", 1.0}, PositionCase{"streamed", 12.0}),
                         test::ByName());

// A voice played in a hold is not heard in it, and after it from where it would be.
class HeldOutputTest : public OpenAlOutputTest, public ::testing::WithParamInterface<PositionCase> {};

TEST_P(HeldOutputTest, voiceOfAHold_isHeardAfterItFromWhereItWouldBe) {
    const double seconds = GetParam().seconds;
    const std::string file = folder_.write("tone.wav", test::ToneWav({seconds}));
    // The held system takes over the backend and leaves system_ empty, so Heard() could not close
    // the output here. The test resets held itself before it reads the file.
    auto held = std::make_unique<HeldSoundSystem>(std::move(system_));
    std::int64_t nowMs = 0;
    held->Hold([&] { return nowMs; });
    held->Load(file).Play();
    std::this_thread::sleep_for(200ms);
    // Only the hold's clock jumps, to 750 or 11750 ms, which leaves 250 ms to be heard after the
    // release.
    nowMs += static_cast<std::int64_t>(seconds * 1000) - 250;
    held->Release();
    std::this_thread::sleep_for(450ms);
    held.reset();

    const auto spans = test::Spans(test::ReadWave(output_));
    ASSERT_EQ(spans.size(), 1u);
    // The 200 ms of real time spent in the hold must be silent in the recording.
    EXPECT_GT(spans[0].startMs, 200 - kSlackMs);
    EXPECT_NEAR(spans[0].ms(), 250, kSlackMs);
}

INSTANTIATE_TEST_SUITE_P(Voices, HeldOutputTest,
                         ::testing::Values(PositionCase{"whole", 1.0}, PositionCase{"streamed", 12.0}),
                         test::ByName());

struct MusicCase {
    const char* name;
    const char* file;
    std::string bytes;
    double ms;
};

class MusicTest : public OpenAlOutputTest, public ::testing::WithParamInterface<MusicCase> {};

TEST_P(MusicTest, musicFile_isHeard) {
    const MusicCase& c = GetParam();
    Sound& music = Load(c.file, c.bytes);
    // Compared exactly, so each case's length has to be a whole number of milliseconds.
    EXPECT_EQ(music.LengthMs(), c.ms);
    music.Play();
    std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<int>(c.ms) + 250));
    EXPECT_FALSE(music.Playing());

    // A piano note fades as it sounds: what is heard is quieter than a tone.
    const auto spans = Heard(0.002);
    ASSERT_FALSE(spans.empty());
    EXPECT_GT(spans[0].rms, 0.01);
    // Measured from the first span's start to the last one's end, since a fading note may drop
    // below the threshold and split into several spans.
    EXPECT_NEAR(spans.back().endMs - spans[0].startMs, c.ms, 100);
}

INSTANTIATE_TEST_SUITE_P(Formats, MusicTest,
                         ::testing::Values(MusicCase{"midi", "note.mid", test::NoteMidi(1), 500},
                                           MusicCase{"tracker_module", "note.mod", test::NoteMod(4), 480}),
                         test::ByName());

// Ten seconds of silence, streamed, whose decoder fails: after its first reads, on a
// seek, or (FailingOpen) when a voice's thread opens the file again.
class FailingDecoder final : public decode::Decoder {
public:
    // goodReads is the number of reads that succeed before the one that throws. A negative value
    // never matches the counter, which starts at 0, so reading then never fails.
    FailingDecoder(int goodReads, bool seekFails)
        : Decoder(decode::SoundKind::Module, 2, 44100, 441000), goodReads_(goodReads), seekFails_(seekFails) {}
    std::size_t Read(float* out, std::size_t count) override {
        if (reads_++ == goodReads_) throw std::bad_alloc();
        // Two channels, so count frames take 2 * count floats. Being silent, this sound adds
        // nothing to the recording.
        std::fill(out, out + 2 * count, 0.0f);
        return count;
    }
    bool Seek(std::int64_t) override {
        if (seekFails_) throw std::length_error("vector::_M_default_append");
        return true;
    }

private:
    int goodReads_;
    bool seekFails_;
    int reads_ = 0;
};

// Counts opens of the bad file. It is atomic because the opens come from different threads, and
// SetUp clears it because it outlives a single case.
std::atomic<int> badOpens{0};

bool IsBad(const std::string& fileName) { return fileName.find("/bad") != std::string::npos; }

std::unique_ptr<decode::Decoder> FailsToOpen(const std::string& fileName) {
    if (IsBad(fileName)) throw std::out_of_range("basic_string_view::substr");
    return decode::OpenDecoder(fileName);
}
// The first open of the bad file, made by Load, succeeds, and the next one throws. Other files are
// passed on before the count, so the tone cannot use up the good open.
std::unique_ptr<decode::Decoder> FailsOnTheStartersOpen(const std::string& fileName) {
    if (!IsBad(fileName)) return decode::OpenDecoder(fileName);
    if (badOpens++ > 0) throw std::runtime_error("the file changed");
    return std::make_unique<FailingDecoder>(-1, false);
}
std::unique_ptr<decode::Decoder> FailsAfterTheFirstPieces(const std::string& fileName) {
    // Reads 0 to 3 succeed and the fifth throws, by which time the voice has been started.
    return IsBad(fileName) ? std::make_unique<FailingDecoder>(4, false) : decode::OpenDecoder(fileName);
}
std::unique_ptr<decode::Decoder> FailsToSeek(const std::string& fileName) {
    return IsBad(fileName) ? std::make_unique<FailingDecoder>(-1, true) : decode::OpenDecoder(fileName);
}

struct FailureCase {
    const char* name;
    decode::DecoderOpener open;
    bool seek;  // moves the voice once it plays
    // Reason expected in the message. It depends on the kind of exception: bad_alloc gives "not
    // enough memory", the other types thrown here "its decoder failed", and their own texts do not
    // appear.
    const char* why;
};

class DecoderFailureTest : public OpenAlOutputTest, public ::testing::WithParamInterface<FailureCase> {
protected:
    // Replaces the base SetUp rather than calling it, because the opener has to be handed to
    // Start.
    void SetUp() override {
        badOpens = 0;
        output_ = test::UseWaveOutput();
        system_ = openal::OpenAlSystem::Start(GetParam().open);
        ASSERT_NE(system_, nullptr) << "the wave writer did not open";
    }
};

TEST_P(DecoderFailureTest, decoderThatFails_endsItsSoundWhichIsNamedAndTheOthersPlayOn) {
    // The content does not matter: the openers recognise the file by its name and never decode it.
    const std::string bad = folder_.write("bad.mod", "module");
    ::testing::internal::CaptureStderr();
    Sound& failing = system_->Load(bad);
    Sound& tone = Tone(0.3);
    failing.Play();
    tone.Play();
    std::this_thread::sleep_for(150ms);
    if (GetParam().seek) failing.SetPositionMs(1000);
    // With the 150 ms before, this is 450 ms, enough for the 300 ms tone to end.
    std::this_thread::sleep_for(300ms);
    const bool playing = failing.Playing();
    const std::string said = ::testing::internal::GetCapturedStderr();

    EXPECT_FALSE(playing);
    // The whole captured output is compared, so a failure reported twice, or any other message,
    // fails the test too.
    EXPECT_EQ(said, "korvel: the sound file \"" + bad + "\" did not load: " + GetParam().why + "\n");
    const auto spans = Heard();
    // The failing sound is silent, so the one span is the tone, and its full length shows that the
    // failure did not cut it.
    ASSERT_EQ(spans.size(), 1u);
    EXPECT_NEAR(spans[0].ms(), 300, kSlackMs);
}

INSTANTIATE_TEST_SUITE_P(
    Threads, DecoderFailureTest,
    ::testing::Values(FailureCase{"load", FailsToOpen, false, "its decoder failed"},
                      FailureCase{"starter_thread", FailsOnTheStartersOpen, false, "its decoder failed"},
                      FailureCase{"feeder_thread", FailsAfterTheFirstPieces, false, "not enough memory"},
                      FailureCase{"seek", FailsToSeek, true, "its decoder failed"}),
    test::ByName());

}  // namespace
}  // namespace korvel
