// math.random's generator is the C library's algorithm, one a game: it draws what rand()
// draws from the same seed, and another game's draws do not move it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "runtime/MathRandom.h"

namespace korvel {
namespace {

TEST(MathRandom, drawsWhatTheLibrarysRandDrawsFromTheSameSeed) {
    for (unsigned seed : {1u, 2u, 12345u, 4294967295u}) {
        MathRandom random;
        random.Seed(seed);
        std::srand(seed);
        for (int i = 0; i < 2000; ++i) ASSERT_EQ(random.Next(), std::rand()) << "seed " << seed << " draw " << i;
    }
}

TEST(MathRandom, twoGenerators_drawApart) {
    MathRandom a, b;
    a.Seed(7);
    b.Seed(7);
    const int first = a.Next();
    for (int i = 0; i < 100; ++i) (void)b.Next();
    MathRandom c;
    c.Seed(7);
    EXPECT_EQ(first, c.Next());
    EXPECT_NE(a.Next(), b.Next());
}

}  // namespace
}  // namespace korvel
