/*
 * Pins the generator's exact output: seeding with zero and with one must each restart NextRandom
 * at the same known draws.
 */
#include "core/random.h"

#include <gtest/gtest.h>

TEST(NextRandom, FirstDrawsAfterSeedZeroAndSeedOne)
{
    // state(n+1) = state(n) * 214013 + 2531011 mod 2^32, result bits 16..30.
    SeedRandom(0);
    EXPECT_EQ(NextRandom(), 38);
    EXPECT_EQ(NextRandom(), 7719);
    EXPECT_EQ(NextRandom(), 21238);
    SeedRandom(1);
    EXPECT_EQ(NextRandom(), 41);
    EXPECT_EQ(NextRandom(), 18467);
}
