#include <gtest/gtest.h>

#include "sound/SoundFactory.h"

namespace korvel {
namespace {

TEST(SoundFactory, silentOrUnknownName_givesTheSilentBackend) {
    for (const char* name : {"silent", "no-such-backend"}) {
        const auto system = CreateSoundSystem(name);
        ASSERT_NE(system, nullptr) << name;
        EXPECT_EQ(system->Name(), "silent") << name;
    }
}

// Whichever backend starts, a file that is not there loads and never plays.
TEST(SoundFactory, noName_givesABackendThatLoadsMissingFiles) {
    const auto system = CreateSoundSystem();
    ASSERT_NE(system, nullptr);
    Sound& sound = system->Load("no-such-file.wav");
    sound.Play();
    EXPECT_FALSE(sound.Playing());
    EXPECT_EQ(sound.LengthMs(), 0u);
}

}  // namespace
}  // namespace korvel
