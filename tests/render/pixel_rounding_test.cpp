/*
 * Tests that RoundToPixel turns an Extended value into the nearest whole pixel, sending exact
 * halves to the even neighbour and clamping results to plus or minus Held. A parameterised suite
 * checks value and pixel pairs, including the representable values just either side of a half,
 * built with Below and Above. A separate test checks that NaN lands at magnitude Held.
 */
#include "pixel_rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ios>
#include <limits>
#include <ostream>

#include "pendulum_model.h"

namespace {

// 2^20, i.e. 1048576: the clamp magnitude, so 1e7 expects Held, and Held + 0.5 also expects Held.
constexpr int Held = 1 << 20;

// The neighbours of a value in the precision of Extended.
Extended Below(Extended value) {
    // For example, Below(0.5L) sits just under a half, so it must round down to 0 instead of being
    // treated as a tie.
    return std::nextafter(value, -std::numeric_limits<Extended>::infinity());
}

Extended Above(Extended value) {
    return std::nextafter(value, std::numeric_limits<Extended>::infinity());
}

struct TRoundCase {
    Extended Value;
    int Pixel;
};

// Hexfloat shows the exact bits, so a failing neighbour value is not printed as a plain half.
void PrintTo(const TRoundCase& c, std::ostream* out) {
    *out << std::hexfloat << c.Value << std::defaultfloat << " to " << c.Pixel;
}

class RoundToPixelTest : public testing::TestWithParam<TRoundCase> {};

TEST_P(RoundToPixelTest, RoundsToNearestHalvesToEven) {
    EXPECT_EQ(RoundToPixel(GetParam().Value), GetParam().Pixel);
}

INSTANTIATE_TEST_SUITE_P(
    Values, RoundToPixelTest,
    testing::Values(TRoundCase{0, 0}, TRoundCase{2.7L, 3}, TRoundCase{-2.7L, -3},
                    TRoundCase{340.25L, 340}, TRoundCase{-0.75L, -1},
                    // halves go to the even neighbour
                    TRoundCase{0.5L, 0}, TRoundCase{1.5L, 2}, TRoundCase{2.5L, 2},
                    TRoundCase{-0.5L, 0}, TRoundCase{-1.5L, -2}, TRoundCase{-2.5L, -2},
                    TRoundCase{340.5L, 340}, TRoundCase{365.5L, 366}, TRoundCase{Held - 0.5L, Held},
                    // the neighbours of a half in the last bit of the format
                    TRoundCase{Below(0.5L), 0}, TRoundCase{Above(0.5L), 1},
                    TRoundCase{Below(1.5L), 1}, TRoundCase{Above(2.5L), 3},
                    TRoundCase{Below(-2.5L), -3}, TRoundCase{Above(-1.5L), -1},
                    TRoundCase{Below(1000.5L), 1000}, TRoundCase{Above(1000.5L), 1001},
                    // far away: held a million pixels out
                    TRoundCase{Held + 0.5L, Held}, TRoundCase{1e7L, Held}, TRoundCase{-1e7L, -Held},
                    TRoundCase{std::numeric_limits<Extended>::max(), Held},
                    TRoundCase{std::numeric_limits<Extended>::lowest(), -Held},
                    TRoundCase{std::numeric_limits<Extended>::infinity(), Held},
                    TRoundCase{-std::numeric_limits<Extended>::infinity(), -Held}));

TEST(PixelRoundingTest, HoldsNotANumberFarAway) {
    // Only the magnitude is checked, so either sign of Held passes for NaN.
    EXPECT_EQ(std::abs(RoundToPixel(std::numeric_limits<Extended>::quiet_NaN())), Held);
}

}  // namespace
