// The data tool's own elementary functions stand in for libm so that its output does not depend
// on the C library; they must agree with it to near double precision.
#include "det_math.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(DeterministicMath, AgreesWithTheCLibrary)
{
    for (double x = -40.0; x <= 40.0; x += 0.0137) {
        EXPECT_NEAR(datagen::Sin(x), std::sin(x), 1e-12) << x;
        EXPECT_NEAR(datagen::Cos(x), std::cos(x), 1e-12) << x;
        EXPECT_NEAR(datagen::Tanh(x * 0.3), std::tanh(x * 0.3), 1e-12) << x;
        EXPECT_NEAR(datagen::Exp(x * 0.5) / std::exp(x * 0.5), 1.0, 1e-12) << x;
        EXPECT_NEAR(datagen::Atan2(x, 3.0 - x * 0.1), std::atan2(x, 3.0 - x * 0.1), 1e-12) << x;
        EXPECT_NEAR(datagen::Atan2(-1.0, x), std::atan2(-1.0, x), 1e-12) << x;
    }
    for (double x = 1e-6; x < 1e6; x *= 1.37) {
        EXPECT_NEAR(datagen::Log(x), std::log(x), 1e-12) << x;
        EXPECT_NEAR(datagen::Pow(x, 0.37) / std::pow(x, 0.37), 1.0, 1e-12) << x;
    }
}

TEST(DeterministicMath, EdgesOfTheRanges)
{
    EXPECT_EQ(datagen::Exp(-800.0), 0.0);
    EXPECT_DOUBLE_EQ(datagen::Exp(0.0), 1.0);
    EXPECT_EQ(datagen::Atan2(0.0, 0.0), 0.0);
    EXPECT_NEAR(datagen::Atan2(0.0, -1.0), M_PI, 1e-15);
    EXPECT_NEAR(datagen::Atan2(2.0, 0.0), M_PI / 2, 1e-15);
    EXPECT_NEAR(datagen::NoteFrequency(69.0), 440.0, 1e-9);
    EXPECT_NEAR(datagen::NoteFrequency(57.0), 220.0, 1e-9);
}
