// Decoding apart from output: each format's length is known on opening, the samples
// are there, and what no decoder reads gives no decoder.
#include <gtest/gtest.h>

#include <sndfile.h>
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "sound/decode/Decoder.h"
#include "sound/decode/MidiFile.h"
#include "tests/support/CaseName.h"
#include "tests/support/TempFolder.h"
#include "tests/support/sound/SoundFiles.h"

namespace korvel {
namespace {

using decode::SoundKind;

// A second of a 440 Hz tone written through libsndfile in the format asked for.
void WriteTone(const std::string& path, int format, int rate) {
    // Zeroed first because libsndfile reads this struct when it opens a file for writing, and
    // stray values in the unused fields could make it refuse.
    SF_INFO info = {};
    info.channels = 2;
    info.samplerate = rate;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    // A fatal check leaves only this function. The test that called it goes on and then fails when
    // no decoder opens the file.
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    // Samples are interleaved, left then right, so one second needs two floats for each frame:
    // 88,200 at a rate of 44100. Frame i fills places 2i and 2i + 1 with the same value.
    std::vector<float> frames(2 * rate);
    for (int i = 0; i < rate; ++i) frames[2 * i] = frames[2 * i + 1] = 0.5f * std::sin(2 * M_PI * 440 * i / rate);
    // The count is in frames, not in floats; passing the vector's size would read past its end.
    sf_writef_float(file, frames.data(), rate);
    // Closing completes the header and writes what is still buffered, so the file must not be
    // opened for reading before this.
    sf_close(file);
}

struct FormatCase {
    const char* name;
    const char* file;
    int format;  // libsndfile's, or 0 for the files made below
    SoundKind kind;
    // The rate the decoder must report. For the MIDI and module files, which store notes and not
    // one finished stream, it is the rate they are rendered at.
    int rate;
    std::uint32_t ms;
    std::uint32_t slackMs;  // lossy codecs pad their first and last frames
};

// A slack of 0 demands the exact length. The module's 720 ms come from NoteMod(6), 120 ms for each
// unit of its argument. Opus stands at 48000 because that is the rate its decoders work at.
const FormatCase kFormats[] = {
    {"wav", "a.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, SoundKind::Samples, 44100, 1000, 0},
    {"aiff", "a.aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_16, SoundKind::Samples, 44100, 1000, 0},
    {"flac", "a.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, SoundKind::Samples, 44100, 1000, 0},
    {"ogg_vorbis", "a.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, SoundKind::Samples, 44100, 1000, 5},
    {"opus", "a.opus", SF_FORMAT_OGG | SF_FORMAT_OPUS, SoundKind::Samples, 48000, 1000, 30},
    {"mp3", "a.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, SoundKind::Samples, 44100, 1000, 60},
    {"midi_with_a_change_of_tempo", "a.mid", 0, SoundKind::Midi, 44100, 1500, 0},
    {"tracker_module", "a.mod", 0, SoundKind::Module, 44100, 720, 0},
};

class FormatTest : public ::testing::TestWithParam<FormatCase> {
protected:
    test::TempFolder folder_;
};

TEST_P(FormatTest, file_opensWithItsLengthAndGivesItsSamples) {
    const FormatCase& c = GetParam();
    const std::string path = folder_.file(c.file);
    if (c.kind == SoundKind::Midi) folder_.write(c.file, test::NoteMidi(2, 2));
    else if (c.kind == SoundKind::Module) folder_.write(c.file, test::NoteMod(6));
    else WriteTone(path, c.format, c.rate);

    const auto decoder = decode::OpenDecoder(path);
    ASSERT_NE(decoder, nullptr);
    EXPECT_EQ(decoder->kind(), c.kind);
    EXPECT_EQ(decoder->rate(), c.rate);
    EXPECT_EQ(decoder->channels(), 2);
    EXPECT_NEAR(decoder->lengthMs(), c.ms, c.slackMs);

    // 8192 frames are about 186 ms at 44100 and 171 ms at 48000, less than the shortest file here,
    // so a full read is due from every format.
    std::vector<float> samples(2 * 8192);
    std::size_t frames = decoder->Read(samples.data(), 8192);
    EXPECT_EQ(frames, 8192u);
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    // Tells real sound from a buffer left at zero. The bound lies far below the tone's 0.5 because
    // the rendered notes are quieter.
    EXPECT_GT(peak, 0.03f);

    // After a seek to near the end only the rest comes.
    ASSERT_TRUE(decoder->Seek(decoder->frames() - 1000));
    frames = decoder->Read(samples.data(), 8192);
    // The slack is turned from milliseconds into frames, plus one for rounding. For Opus that is
    // 30 * 48000 / 1000 + 1 = 1441 frames, while WAV, with no slack, may be off by one at most.
    EXPECT_NEAR(static_cast<double>(frames), 1000.0, c.slackMs * c.rate / 1000.0 + 1);
}

INSTANTIATE_TEST_SUITE_P(Formats, FormatTest, ::testing::ValuesIn(kFormats), test::ByName());

struct BadFileCase {
    const char* name;
    const char* file;
    std::string bytes;  // the file's content; a name ending in "/" is a folder
};

// The content field has three meanings: an empty text writes no file, "-" writes an empty one, and
// anything else is written as it stands. The last entry holds a complete module, so it shows that
// the bytes alone do not make a file a module; its name counts too.
const BadFileCase kBadFiles[] = {
    {"missing", "none.wav", ""},
    {"empty", "empty.wav", "-"},
    {"folder", "music.wav/", ""},
    {"header_without_samples", "short.wav", test::ToneWav({0.0})},
    {"text", "text.wav", "not a sound at all, only words\n"},
    {"midi_ending_inside_an_event", "cut.mid", test::NoteMidi().substr(0, 30)},
    {"module_cut_inside_its_header", "cut.mod", test::NoteMod().substr(0, 600)},
    {"module_bytes_in_a_file_named_otherwise", "music.txt", test::NoteMod()},
};

class BadFileTest : public ::testing::TestWithParam<BadFileCase> {};

TEST_P(BadFileTest, fileNoDecoderReads_givesNone) {
    test::TempFolder folder;
    const BadFileCase& c = GetParam();
    const std::string name = c.file;
    // The folder has to be tested first: its bytes are empty as well, so it would otherwise pass
    // for the missing file.
    if (name.back() == '/') std::filesystem::create_directory(folder.file(name));
    else if (c.bytes == "-") folder.write(name, "");
    else if (!c.bytes.empty()) folder.write(name, c.bytes);
    EXPECT_EQ(decode::OpenDecoder(folder.file(name)), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Files, BadFileTest, ::testing::ValuesIn(kBadFiles), test::ByName());

// MIDI files cut or wrongly sized where the fuzzer found the reader going past their end
// (an odd last chunk without its pad byte moved it beyond the file): each one is told
// as a file that did not load, and nothing is read beyond its bytes.
class MalformedMidiTest : public ::testing::TestWithParam<std::string> {};

TEST_P(MalformedMidiTest, damagedMidiFile_givesNoneAndIsNamedAsNotLoaded) {
    const std::string path = KORVEL_SOURCE_DIR "/tests/sound/malformed/" + GetParam() + ".mid";
    ASSERT_TRUE(std::filesystem::is_regular_file(path));
    ::testing::internal::CaptureStderr();
    const bool none = decode::OpenDecoder(path) == nullptr;
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(none);
    EXPECT_EQ(said, "korvel: the sound file \"" + path + "\" did not load: its MIDI data is damaged\n");
}

TEST_P(MalformedMidiTest, readers_stayWithinTheFilesBytes) {
    std::ifstream in(KORVEL_SOURCE_DIR "/tests/sound/malformed/" + GetParam() + ".mid", std::ios::binary);
    const std::string file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(file.empty());
    // Exactly as long as the file (a string keeps room beyond its end), so that a read
    // past the end is AddressSanitizer's to see.
    const auto bytes = std::make_unique<char[]>(file.size());
    std::memcpy(bytes.get(), file.data(), file.size());
    const std::string_view all(bytes.get(), file.size());
    std::string_view smf;
    ASSERT_NO_THROW(smf = decode::SmfOf(all));
    EXPECT_TRUE(smf.empty() || (smf.data() >= all.data() && smf.data() + smf.size() <= all.data() + all.size()));
    EXPECT_FALSE(decode::MidiTiming::Read(smf).has_value());
}

INSTANTIATE_TEST_SUITE_P(Files, MalformedMidiTest,
                         ::testing::Values("rmid-odd-chunk-without-pad", "rmid-odd-list-chunk-without-pad",
                                           "rmid-huge-odd-chunk-size", "rmid-chunk-size-beyond-file",
                                           "rmid-cut-inside-chunk-header", "rmid-zero-length-chunks",
                                           "rmid-without-chunks", "smf-header-length-beyond-file",
                                           "smf-track-length-beyond-file", "smf-track-cut-inside-an-event"),
                         [](const auto& info) { return test::CaseName(info.param); });

// Chunks before the music keep their pad bytes: an odd one is stepped over with its pad.
TEST(Decoder, rmidWithAnOddChunkBeforeItsData_opens) {
    const std::string smf = test::NoteMidi(2);
    auto le32 = [](std::size_t n) {
        return std::string{static_cast<char>(n), static_cast<char>(n >> 8), static_cast<char>(n >> 16),
                           static_cast<char>(n >> 24)};
    };
    const std::string chunks = "RMIDLIST" + le32(3) + std::string("abc\0", 4) + "data" + le32(smf.size()) + smf;
    test::TempFolder folder;
    const auto decoder = decode::OpenDecoder(folder.write("a.rmi", "RIFF" + le32(chunks.size()) + chunks));
    ASSERT_NE(decoder, nullptr);
    EXPECT_EQ(decoder->kind(), SoundKind::Midi);
    EXPECT_EQ(decoder->lengthMs(), 1000u);
}

TEST(Decoder, tenMinuteFile_opensAtOnceWithItsLength) {
    test::TempFolder folder;
    const std::string path = folder.file("long.wav");
    test::WriteSilentWav(path, 600);
    const auto start = std::chrono::steady_clock::now();
    const auto decoder = decode::OpenDecoder(path);
    const auto took = std::chrono::steady_clock::now() - start;
    ASSERT_NE(decoder, nullptr);
    EXPECT_EQ(decoder->lengthMs(), 600000u);
    // The time allowed is far too short to decode ten minutes of samples, so the length has to
    // come from the header.
    EXPECT_LT(took, std::chrono::milliseconds(100));
}

// Milliseconds rounded down, and the longest length for any count of frames beyond it,
// up to the largest a header can claim.
TEST(Decoder, framesToMs_roundsDownAndSaturates) {
    // 44099 frames last 999.98 ms and give 999. A negative count gives 0. INT64_MAX times 1000
    // does not fit in 64 bits, so the conversion cannot simply multiply first and must still end
    // at UINT32_MAX.
    EXPECT_EQ(decode::FramesToMs(44099, 44100), 999u);
    EXPECT_EQ(decode::FramesToMs(441000, 44100), 10000u);
    EXPECT_EQ(decode::FramesToMs(-5, 44100), 0u);
    EXPECT_EQ(decode::FramesToMs(std::int64_t{UINT32_MAX} * 44100, 44100), UINT32_MAX);
    EXPECT_EQ(decode::FramesToMs(INT64_MAX, 44100), UINT32_MAX);
    EXPECT_EQ(decode::FramesToMs(INT64_MAX, 1), UINT32_MAX);
}

// Deltas of 2^28 - 1 ticks at 16.7 s a tick (the slowest tempo over one tick a quarter):
// 50,000 of them play for more than 2^63 frames.
TEST(Decoder, midiLongerThanAnyFrameCount_opensWithTheLongestLength) {
    // The lengths are passed explicitly because the data contains zero bytes, at which a
    // std::string made from a plain literal would end.
    std::string track = std::string("\x00\xFF\x51\x03\xFF\xFF\xFF\xFF\xFF\xFF\x7F\x90\x3C\x40", 14);
    // One delta is 268,435,455 ticks * 16.777 s * 44100, about 1.99e14 frames; 50,000 of them make
    // about 9.93e18, just over the 9.22e18 that a signed 64-bit count can hold.
    for (int i = 0; i < 50000; ++i) track += std::string("\xFF\xFF\xFF\x7F\x3C\x00", 6);
    track += std::string("\x00\xFF\x2F\x00", 4);
    std::string file("MThd\0\0\0\x06\0\0\0\x01\0\x01MTrk", 18);
    // Writes the track's length as four bytes, highest first, as MIDI requires; the cast keeps the
    // low byte of each shift. The track has 14 + 300,000 + 4 = 300,018 bytes, giving 00 04 93 F2.
    // It must be complete before this loop.
    for (int shift = 24; shift >= 0; shift -= 8) file += static_cast<char>(track.size() >> shift);
    test::TempFolder folder;
    const auto decoder = decode::OpenDecoder(folder.write("long.mid", file + track));
    ASSERT_NE(decoder, nullptr);
    EXPECT_EQ(decoder->lengthMs(), UINT32_MAX);
    // A sum that wrapped round could come out negative; the count has to stay positive so that the
    // file can still be played.
    EXPECT_GT(decoder->frames(), 0);
}

TEST(Decoder, midiWithoutASoundFont_givesNoneAndSaysSoOnce) {
    test::TempFolder folder;
    const std::string path = folder.write("a.mid", test::NoteMidi());
    ::setenv("KORVEL_SOUNDFONT", folder.file("none.sf2").c_str(), 1);
    ::testing::internal::CaptureStderr();
    // Both results are kept in variables, so the capture is ended and the environment restored
    // before any check can fail. The second open must return nothing again without adding another
    // line to stderr.
    const bool first = decode::OpenDecoder(path) == nullptr;
    const bool second = decode::OpenDecoder(path) == nullptr;
    const std::string said = ::testing::internal::GetCapturedStderr();
    ::unsetenv("KORVEL_SOUNDFONT");
    EXPECT_TRUE(first);
    EXPECT_TRUE(second);
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("sound font"), std::string::npos) << said;
    // The failure must not be remembered: with the variable gone, the same file opens. This needs
    // a sound font installed on the machine.
    EXPECT_NE(decode::OpenDecoder(path), nullptr) << "the system's own font is found again";
}

}  // namespace
}  // namespace korvel
