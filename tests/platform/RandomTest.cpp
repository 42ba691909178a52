/*
 * Pins RySrand and RyRand to one fixed generator. Seed 1 must give a known sequence, reseeding
 * must repeat a sequence, and every value must stay in 0..kRyRandMax.
 */
#include <gtest/gtest.h>

#include "framework/platform/RyRandom.h"

TEST(RyRandom, SeedOneGivesTheKnownSequence)
{
    RySrand(1);
    const int expected[] = {41, 18467, 6334, 26500, 19169};
    for (int value : expected) {
        EXPECT_EQ(RyRand(), value);
    }
}

TEST(RyRandom, ReseedingRepeatsTheSequence)
{
    RySrand(123456789u);
    const int first = RyRand();
    const int second = RyRand();
    RySrand(123456789u);
    EXPECT_EQ(RyRand(), first);
    EXPECT_EQ(RyRand(), second);
}

// The game divides by 32767.0 to get [0, 1]; a wider range would overshoot.
TEST(RyRandom, StaysWithinZeroTo32767AndReachesBothEnds)
{
    RySrand(7);
    int lowest = kRyRandMax;
    int highest = 0;
    // A million draws from seed 7 must hit both ends, 0 and 32767, not just stay inside them.
    for (int i = 0; i < 1000000; ++i) {
        const int value = RyRand();
        ASSERT_GE(value, 0);
        ASSERT_LE(value, kRyRandMax);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    EXPECT_EQ(lowest, 0);
    EXPECT_EQ(highest, 32767);
}
