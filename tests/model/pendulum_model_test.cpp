#include "pendulum_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <ostream>
#include <utility>

#include "test_names.h"

namespace {

constexpr TStepControls InitialStep{};
constexpr TResetControls InitialReset{};

struct TResetCase {
    TResetControls Controls;
    Extended V1;
    Extended V2;
};

void PrintTo(const TResetCase& c, std::ostream* out) {
    *out << "Impulse" << c.Controls.ImpulsePosition << "_" << NamePart(c.Controls.Phase);
}

class ResetTest : public testing::TestWithParam<TResetCase> {};

TEST_P(ResetTest, SetsRestPositionAndStartVelocities) {
    TPendulum pendulum1{0.5L, 3};
    TPendulum pendulum2{-0.25L, 7};
    ResetPendulums(pendulum1, pendulum2, GetParam().Controls);
    EXPECT_EQ(pendulum1.X, 0);
    EXPECT_EQ(pendulum2.X, 0);
    EXPECT_EQ(pendulum1.V, GetParam().V1);
    EXPECT_EQ(pendulum2.V, GetParam().V2);
}

INSTANTIATE_TEST_SUITE_P(
    PhasesAndImpulses, ResetTest,
    testing::Values(TResetCase{{150, TPhase::QuarterWave}, -15, 0},
                    TResetCase{{150, TPhase::InPhase}, -15, -15},
                    TResetCase{{150, TPhase::Opposite}, -15, 15},
                    TResetCase{{25, TPhase::Opposite}, -2.5L, 2.5L},
                    TResetCase{{250, TPhase::InPhase}, -25, -25},
                    // -P / 10 in extended precision, not the double nearest to it
                    TResetCase{{33, TPhase::Opposite}, -33.0L / 10, 33.0L / 10}),
    testing::PrintToStringParamName());

TEST(StepTest, FirstTwoStepsAtInitialSettings) {
    TPendulum pendulum1;
    TPendulum pendulum2;
    ResetPendulums(pendulum1, pendulum2, InitialReset);

    EXPECT_EQ(StepPendulums(pendulum1, pendulum2, InitialStep), 0.0001);
    EXPECT_EQ(pendulum1.V, -15);
    EXPECT_NEAR(double(pendulum1.X), -0.0015, 1e-15);
    EXPECT_EQ(pendulum2.V, 0);
    EXPECT_EQ(pendulum2.X, 0);

    StepPendulums(pendulum1, pendulum2, InitialStep);
    EXPECT_NEAR(double(pendulum1.V), -14.9999871, 5e-8);
    EXPECT_NEAR(double(pendulum1.X), -0.00299999871, 5e-12);
    EXPECT_NEAR(double(pendulum2.V), -0.0000009, 5e-8);
    EXPECT_NEAR(double(pendulum2.X), -0.00000000009, 5e-12);
}

// Worked by hand from the reset state (x = 0, v1 = -15, v2 = 0) with D = 80, k = 6 and the step
// h: after the first step x1 = -15h; after the second v1 = -15 + 1290h^2 and
// x1 = -30h + 1290h^3. Held in extended precision these lie within a few units of the last
// place of the exact values, far closer than a double could.
TEST(StepTest, ComputesInExtendedPrecision) {
    if (std::numeric_limits<Extended>::digits <= std::numeric_limits<double>::digits)
        GTEST_SKIP() << "Extended is no wider than double here";
    TPendulum pendulum1;
    TPendulum pendulum2;
    ResetPendulums(pendulum1, pendulum2, InitialReset);
    const Extended h = StepPendulums(pendulum1, pendulum2, InitialStep);
    StepPendulums(pendulum1, pendulum2, InitialStep);
    const Extended v1 = -15 + 1290 * h * h;
    const Extended x1 = -30 * h + 1290 * h * h * h;
    const Extended units = 4 * std::numeric_limits<Extended>::epsilon();
    EXPECT_LE(std::abs(pendulum1.V - v1), units * std::abs(v1));
    EXPECT_LE(std::abs(pendulum1.X - x1), units * std::abs(x1));
    EXPECT_NE(pendulum1.V, Extended{double(pendulum1.V)});
    EXPECT_NE(pendulum1.X, Extended{double(pendulum1.X)});
}

TEST(StepTest, ReportsTheStepSizeOfTheSpeedSlider) {
    // The step is speed / 300000 time units.
    const std::pair<int, double> cases[] = {{3, 1e-5}, {30, 1e-4}, {100, 3.3333333333333333e-4}};
    for (const auto& [speed, step] : cases) {
        TPendulum pendulum1;
        TPendulum pendulum2;
        TStepControls controls = InitialStep;
        controls.SpeedPosition = speed;
        EXPECT_DOUBLE_EQ(StepPendulums(pendulum1, pendulum2, controls), step) << "speed " << speed;
    }
}

struct TSymmetryCase {
    TPhase Phase;
    int Sign;  // +1: the second oscillator equals the first; -1: it mirrors it
};

void PrintTo(const TSymmetryCase& c, std::ostream* out) {
    *out << NamePart(c.Phase);
}

class SymmetryTest : public testing::TestWithParam<TSymmetryCase> {};

TEST_P(SymmetryTest, HoldsExactlyAtEveryStepWithCouplingOn) {
    TPendulum pendulum1;
    TPendulum pendulum2;
    ResetPendulums(pendulum1, pendulum2, {150, GetParam().Phase});
    TStepControls controls{2500, 37, 100, true};
    const Extended sign = GetParam().Sign;
    for (int step = 0; step < 200000; ++step) {
        StepPendulums(pendulum1, pendulum2, controls);
        ASSERT_EQ(pendulum2.X, sign * pendulum1.X) << "step " << step;
        ASSERT_EQ(pendulum2.V, sign * pendulum1.V) << "step " << step;
    }
    EXPECT_NE(pendulum1.X, 0);
}

INSTANTIATE_TEST_SUITE_P(Phases, SymmetryTest,
                         testing::Values(TSymmetryCase{TPhase::InPhase, 1},
                                         TSymmetryCase{TPhase::Opposite, -1}),
                         testing::PrintToStringParamName());

TEST(StepTest, UncoupledSecondOscillatorStaysAtRest) {
    TPendulum pendulum1;
    TPendulum pendulum2;
    ResetPendulums(pendulum1, pendulum2, InitialReset);
    TStepControls controls = InitialStep;
    controls.CouplingOn = false;
    for (int step = 0; step < 100000; ++step) {
        StepPendulums(pendulum1, pendulum2, controls);
        ASSERT_EQ(pendulum2.X, 0);
        ASSERT_EQ(pendulum2.V, 0);
    }
    EXPECT_NE(pendulum1.X, 0);
}

TEST(StepTest, CouplingDrivesTheSecondOscillatorWhenOn) {
    TPendulum pendulum1;
    TPendulum pendulum2;
    ResetPendulums(pendulum1, pendulum2, InitialReset);
    for (int step = 0; step < 1000; ++step) StepPendulums(pendulum1, pendulum2, InitialStep);
    EXPECT_LT(pendulum2.X, 0);
}

struct TOscillationCase {
    int Impulse;
    int Restoring;
    int Speed;
};

void PrintTo(const TOscillationCase& c, std::ostream* out) {
    *out << "Impulse" << c.Impulse << "_D" << c.Restoring << "_speed" << c.Speed;
}

class UncoupledOscillationTest : public testing::TestWithParam<TOscillationCase> {};

// Period from upward zero crossings (interpolated within a step), amplitude from the extremes.
TEST_P(UncoupledOscillationTest, HasHarmonicPeriodAndAmplitude) {
    const TOscillationCase& c = GetParam();
    TPendulum pendulum1;
    TPendulum pendulum2;
    ResetPendulums(pendulum1, pendulum2, {c.Impulse, TPhase::QuarterWave});
    const TStepControls controls{600, c.Restoring, c.Speed, false};
    const double omega = std::sqrt(double(c.Restoring));
    const double period = 2 * std::numbers::pi / omega;
    const double amplitude = c.Impulse / 10.0 / omega;

    double time = 0;
    double firstCrossing = -1;
    double lastCrossing = -1;
    int crossings = 0;
    double largest = 0;
    while (time < 10.25 * period) {
        const double before = double(pendulum1.X);
        const double dt = StepPendulums(pendulum1, pendulum2, controls);
        const double after = double(pendulum1.X);
        time += dt;
        largest = std::max(largest, std::abs(after));
        if (before < 0 && after >= 0) {
            const double crossing = time - dt * after / (after - before);
            if (crossings++ == 0) firstCrossing = crossing;
            lastCrossing = crossing;
        }
    }
    ASSERT_EQ(crossings, 10);
    EXPECT_NEAR((lastCrossing - firstCrossing) / 9, period, period * 1e-5);
    EXPECT_NEAR(largest, amplitude, amplitude * 2e-3);
}

INSTANTIATE_TEST_SUITE_P(Settings, UncoupledOscillationTest,
                         testing::Values(TOscillationCase{150, 80, 30},
                                         TOscillationCase{25, 20, 100},
                                         TOscillationCase{250, 200, 3},
                                         TOscillationCase{250, 200, 100}),
                         testing::PrintToStringParamName());

}  // namespace
