// The sound objects that main.sound makes, as scripts see them: their fields, the
// properties through the metatable, and a defined value for every failure. The
// silent backend stands behind them; it decodes the files and keeps each voice's
// time as a real one would, so nothing here needs a sound card.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/ScriptHost.h"
#include "tests/runtime/RuntimeFixture.h"
#include "tests/support/CaseName.h"
#include "tests/support/sound/SoundFiles.h"

namespace korvel {
namespace {

// One script and the text it must leave in the global r. The same rows serve the plain and the
// held fixture, so an answer has to be true in both.
struct SoundCase {
    const char* name;
    std::string code;  // leaves its answer in r
    std::string answer;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SoundCase. Without it, a failing case would be shown as the raw bytes of the struct.
void PrintTo(const SoundCase& c, std::ostream* os) { *os << c.name; }

// Each test gets its own folder, player and sound s, so a case may change s or its loop flag
// without touching the others.
class SoundObjectTest : public test::RuntimeTest, public ::testing::WithParamInterface<SoundCase> {
protected:
    // The files are written before the script runs, since main.sound('tone.wav') needs its file
    // there. The base class has already set up the folder and the player when this body starts.
    SoundObjectTest() {
        folder_.write("tone.wav", test::ToneWav({2.0}));
        // At 20 ms it is over well before the wait(60) of the cases that need an ended voice.
        folder_.write("blip.wav", test::ToneWav({0.02}));
        // The case that asks for MUSIC\theme.wav differs from this in letter case and in the
        // separator, so it finds the file only if both are evened out.
        folder_.write("Music/Theme.WAV", test::ToneWav({0.5}));
        folder_.write("empty.wav", "");
        folder_.write("text.wav", "words, not a sound");
        // The first 44 bytes are the WAV header, so this file promises a second of sound and holds
        // no samples.
        folder_.write("cut.wav", test::ToneWav({1.0}).substr(0, 44));
        // A folder with a sound file's name: the path exists, yet there is nothing to decode.
        std::filesystem::create_directory(folder_.file("folder.wav"));
        // Both are globals, because each case is a chunk of its own and could not see locals of
        // this one. wait spins on os.clock and does not call main.process, so no events are
        // handled while a case waits.
        Run("s = main.sound('tone.wav') "
            "function wait(ms) local t = os.clock() while os.clock() - t < ms / 1000 do end end");
    }
};

TEST_P(SoundObjectTest, script_readsWhatTheSoundHolds) {
    Run(GetParam().code);
    EXPECT_EQ(player_.host().GetGlobalText("r"), GetParam().answer);
}

// What a sound that did not load reads: no error, false and zeros.
const char kFailed[] = " x:play() x:pause() x:stop() "
                       "r = table.concat({tostring(x.playing), x.length, x.position, x.frequency}, ' ')";

// Position cases pause first so that the voice cannot move between write and read; halves go to
// the even neighbour, 1500.5 to 1500 and 1501.5 to 1502. Volume 3 is cut to 1. Loop follows Lua's
// truth, where 0 is true and nil is false. Backslashes pass through two languages: four in this
// source are two in Lua and one in the name. The rows ending in kFailed leave their sound in x,
// which that shared tail plays, pauses, stops and reads.
const SoundCase kSoundCases[] = {
    SoundCase{"rawFieldsAreTheHandlesAndMethods",
              "r = table.concat({type(rawget(s, 'Korvel')), type(rawget(s, 'KorvelChannel')), "
              "type(rawget(s, 'play')), type(rawget(s, 'pause')), type(rawget(s, 'stop')), "
              "rawget(s, 0)}, ' ')",
              "userdata userdata function function function n"},
    SoundCase{"propertiesAreNoFields",
              "s:play() s.volume = 0.5 r = tostring(rawget(s, 'playing')) .. tostring(rawget(s, 'volume'))",
              "nilnil"},
    SoundCase{"eachObjectHasAMetatableOfItsOwn",
              "r = tostring(getmetatable(s) ~= getmetatable(main.sound('tone.wav')))", "true"},
    SoundCase{"lengthIsKnownBeforeAnyPlay", "r = s.length .. ' ' .. tostring(s.playing)", "2000 false"},
    SoundCase{"playStartsAVoiceAtTheSoundsOwnRate",
              "s:play() r = tostring(s.playing) .. ' ' .. s.frequency .. ' ' .. s.volume", "true 44100 1"},
    SoundCase{"eachPlayHasAChannelOfItsOwn",
              "s:play() local a = rawget(s, 'KorvelChannel') s:play() "
              "r = tostring(a ~= rawget(s, 'KorvelChannel'))",
              "true"},
    SoundCase{"pausedVoiceStillPlaysAndHoldsItsPlace",
              "s:play() s:pause() wait(30) r = tostring(s.playing) .. ' ' .. s.position", "true 0"},
    SoundCase{"secondPauseResumes", "s:play() s:pause() s:pause() wait(30) r = tostring(s.position > 0)",
              "true"},
    SoundCase{"stopEndsTheVoice", "s:play() s:stop() r = tostring(s.playing) .. ' ' .. s.position",
              "false 0"},
    SoundCase{"voiceThatRanOutReadsAsEnded",
              "b = main.sound('blip.wav') b:play() wait(60) r = tostring(b.playing) .. ' ' .. b.position",
              "false 0"},
    SoundCase{"positionHalfGoesToEvenBelow", "s:play() s:pause() s.position = 1500.5 r = s.position", "1500"},
    SoundCase{"positionHalfGoesToEvenAbove", "s:play() s:pause() s.position = 1501.5 r = s.position", "1502"},
    SoundCase{"volumeStaysBetweenSilentAndFull",
              "s:play() s.volume = 0.5 local half = s.volume s.volume = 3 r = half .. ' ' .. s.volume", "0.5 1"},
    SoundCase{"frequencySetReadsBack", "s:play() s.frequency = 22050 r = s.frequency", "22050"},
    SoundCase{"newPlayStartsFromTheDefaults",
              "s:play() s.volume = 0.25 s.frequency = 8000 s:play() r = s.volume .. ' ' .. s.frequency",
              "1 44100"},
    SoundCase{"voicePropertiesBeforeAnyPlayReadZeroAndTakeNoWrite",
              "s.volume = 0.5 s.frequency = 8000 s.position = 100 "
              "r = s.frequency .. ' ' .. s.volume .. ' ' .. s.position",
              "0 0 0"},
    SoundCase{"voicePropertiesOfAnEndedVoiceReadZero",
              "b = main.sound('blip.wav') b:play() wait(60) r = b.frequency .. ' ' .. b.volume", "0 0"},
    SoundCase{"loopReadsFalseForANewSound", "r = tostring(s.loop)", "false"},
    SoundCase{"loopTrue", "s.loop = true r = tostring(s.loop)", "true"},
    SoundCase{"loopZeroIsTrue", "s.loop = 0 r = tostring(s.loop)", "true"},
    SoundCase{"loopNilIsFalse", "s.loop = true s.loop = nil r = tostring(s.loop)", "false"},
    SoundCase{"loopingVoicePlaysPastTheEnd",
              "b = main.sound('blip.wav') b.loop = true b:play() wait(60) r = tostring(b.playing)", "true"},
    SoundCase{"readOnlyPropertiesChangeNothing",
              "s:play() s.length = 5 s.playing = false r = s.length .. ' ' .. tostring(s.playing)",
              "2000 true"},
    SoundCase{"otherKeyStoresNothingAndReadsBackItself",
              "s.foo = 1 r = tostring(rawget(s, 'foo')) .. ' ' .. s.foo", "nil foo"},
    SoundCase{"otherNumberKeyReadsBackAsText", "r = type(s[5]) .. s[5]", "string5"},
    SoundCase{"nameWithBackslashesInAnotherCaseIsFound", "r = main.sound('MUSIC\\\\theme.wav').length",
              "500"},
    SoundCase{"nameEndsAtAZeroByte", "r = main.sound('tone.wav\\0.txt').length", "2000"},
    SoundCase{"missingFile", std::string("x = main.sound('none.wav')") + kFailed, "false 0 0 0"},
    SoundCase{"emptyFile", std::string("x = main.sound('empty.wav')") + kFailed, "false 0 0 0"},
    SoundCase{"textFile", std::string("x = main.sound('text.wav')") + kFailed, "false 0 0 0"},
    SoundCase{"headerWithoutSamples", std::string("x = main.sound('cut.wav')") + kFailed, "false 0 0 0"},
    SoundCase{"folder", std::string("x = main.sound('folder.wav')") + kFailed, "false 0 0 0"},
    SoundCase{"noName", std::string("x = main.sound()") + kFailed, "false 0 0 0"},
    SoundCase{"tableWithAHandleMainSoundDidNotMake",
              "local x, index = {Korvel = main.Korvel}, getmetatable(s).__index "
              "s.play(x) s.pause(x) s.stop(x) getmetatable(s).__newindex(x, 'volume', 0) "
              "r = tostring(index(x, 'playing')) .. ' ' .. index(x, 'length') .. ' ' .. index(x, 'volume')",
              "false 0 0"},
    SoundCase{"methodsWithoutTheObject",
              "s.play() s.pause(5) s.stop('x') r = tostring(s.playing)", "false"}};

INSTANTIATE_TEST_SUITE_P(Cases, SoundObjectTest, ::testing::ValuesIn(kSoundCases), test::ByName());

// Held, as in a replay, with a clock that follows the real one: every case reads as it
// does when heard, the sound made before the hold and those made in it alike.
class HeldSoundObjectTest : public SoundObjectTest {
protected:
    // The base constructor has already made s, so s dates from before the hold, while the sounds a
    // case makes itself, such as b and x, are made within it. The clock must move in real
    // milliseconds, or the cases that wait for a voice to move on or run out would read wrong
    // answers.
    HeldSoundObjectTest() {
        player_.HoldSounds([] {
            const auto now = std::chrono::steady_clock::now().time_since_epoch();
            return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
        });
    }
};

// Must stay the same as the plain test above: the shared answers are what show that a hold makes
// no difference to a script.
TEST_P(HeldSoundObjectTest, script_readsWhatTheSoundWouldHold) {
    Run(GetParam().code);
    EXPECT_EQ(player_.host().GetGlobalText("r"), GetParam().answer);
}

INSTANTIATE_TEST_SUITE_P(Cases, HeldSoundObjectTest, ::testing::ValuesIn(kSoundCases), test::ByName());

// A MIDI file whose last chunk lacks its pad byte once took the reader past its end.
TEST_F(SoundObjectTest, damagedMidiFile_readsAsNotLoadedAndIsNamedWithoutAnErrorBox) {
    // The length 21 has to be given, as the text contains zero bytes and would otherwise end at
    // the first. RIFF claims 13 bytes: 4 for RMID, 8 for the header of chunk abcd and 1 for its x.
    // That one byte is an odd size, and the pad byte that should follow is not there.
    folder_.write("odd.mid", std::string("RIFF\x0d\0\0\0RMIDabcd\x01\0\0\0x", 21));
    ::testing::internal::CaptureStderr();
    // Loads the file and also plays, pauses and stops it, so any of these steps could repeat the
    // message; the exact comparison below allows it once.
    Run(std::string("x = main.sound('odd.mid')") + kFailed);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(player_.host().GetGlobalText("r"), "false 0 0 0");
    // The failure goes to stderr alone; the shell must not have been asked to show an error.
    EXPECT_EQ(shell_.errors, std::vector<std::string>{});
    EXPECT_EQ(said, "korvel: the sound file \"odd.mid\" did not load: its MIDI data is damaged\n");
}

// A plain TEST_F on a fixture that also takes parameters: GetParam has no value here and must not
// be called.
TEST_F(HeldSoundObjectTest, damagedMidiFile_isNamedOnceWhenPlayedInAHold) {
    folder_.write("odd.mid", std::string("RIFF\x0d\0\0\0RMIDabcd\x01\0\0\0x", 21));
    ::testing::internal::CaptureStderr();
    Run(std::string("x = main.sound('odd.mid')") + kFailed);
    // Comes before the captured text is read, so that a second message written on release would be
    // caught too.
    player_.ReleaseSounds();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(player_.host().GetGlobalText("r"), "false 0 0 0");
    EXPECT_EQ(said, "korvel: the sound file \"odd.mid\" did not load: its MIDI data is damaged\n");
}

// The load brings a new interpreter, so the global s is gone and reads nil. The two-second tone
// may still be sounding, but a new object for the same file has no voice of its own and must read
// false.
TEST_F(SoundObjectTest, voiceOfTheLastQuest_isNoneOfTheNextQuestsSounds) {
    Run("s:play()");
    LoadQuest("next.pua", ":start\nendl\n");
    Run("r = tostring(s) .. ' ' .. tostring(main.sound('tone.wav').playing)");
    EXPECT_EQ(player_.host().GetGlobalText("r"), "nil false");
}

}  // namespace
}  // namespace korvel
