#include "engine/random.h"

#include <gtest/gtest.h>

// The first draws of the C library's generator seeded with 1 are well known.
TEST(Random, FirstDrawsMatchTheClassicSequence)
{
    QlnRandom random(1);
    const int32_t expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358};
    for (int32_t value : expected)
        EXPECT_EQ(random.Next15(), value);
}

TEST(Random, SeedRestartsTheSequence)
{
    QlnRandom random(7);
    const int32_t first = random.Next15();
    random.Next15();
    random.Seed(7);
    EXPECT_EQ(random.Next15(), first);
}

TEST(Random, SharedGeneratorIsOneInstance) { EXPECT_EQ(&QlnRandom::Shared(), &QlnRandom::Shared()); }
