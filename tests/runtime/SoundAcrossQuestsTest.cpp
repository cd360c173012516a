// Voices belong to the sound system of the run, not to the interpreter: a quest load
// closes the interpreter and the sound goes on to its end. Heard through OpenAL Soft's
// wave-file writer.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "runtime/ScriptHost.h"
#include "sound/SoundSystem.h"
#include "tests/runtime/RuntimeFixture.h"
#include "tests/support/sound/SoundFiles.h"
#include "tests/support/sound/WaveCapture.h"

namespace korvel {
namespace {

TEST(SoundAcrossQuests, voicePlaying_goesOnThroughAQuestLoad) {
    const std::string output = test::UseWaveOutput();
    {
        test::TempFolder folder;
        test::FakeShell shell;
        Player player(shell, folder.folder(), "openal");
        player.CreateSoundSystem();
        ASSERT_EQ(player.sound()->Name(), "openal");
        player.CreateInterpreter();
        folder.write("tone.wav", test::ToneWav({0.4}));
        ASSERT_EQ(player.host().RunChunk("main.sound('tone.wav'):play()"), 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        player.LoadQuestFile(folder.write("next.pua", ":start\npln('next')\nendl\n"));
        std::this_thread::sleep_for(std::chrono::milliseconds(450));
    }
    const auto spans = test::Spans(test::ReadWave(output));
    ASSERT_EQ(spans.size(), 1u);
    EXPECT_NEAR(spans[0].ms(), 400, 40);
}

}  // namespace
}  // namespace korvel
