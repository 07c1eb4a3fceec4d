/*
 * Tests the pendulum model. ResetPendulums zeroes both positions and sets start velocities from
 * the impulse and phase, and StepPendulums advances both oscillators by one step and returns its
 * size. The tests check exact velocities after a reset, exact values after two steps for each
 * width of Extended, exact symmetry of in-phase and opposite runs with coupling on, a second
 * oscillator that stays at rest with coupling off, and an uncoupled period and amplitude against
 * the harmonic formulas.
 */
#include "pendulum_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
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

// Gives each instance a readable name for PrintToStringParamName, built from impulse and phase.
// Both 150 cases differ in phase, so the names stay distinct.
void PrintTo(const TResetCase& c, std::ostream* out) {
    *out << "Impulse" << c.Controls.ImpulsePosition << "_" << NamePart(c.Controls.Phase);
}

class ResetTest : public testing::TestWithParam<TResetCase> {};

TEST_P(ResetTest, SetsRestPositionAndStartVelocities) {
    // Nonzero start positions and velocities, so the checks show that the reset overwrites both.
    TPendulum pendulum1{0.5L, 3};
    TPendulum pendulum2{-0.25L, 7};
    ResetPendulums(pendulum1, pendulum2, GetParam().Controls);
    EXPECT_EQ(pendulum1.X, 0);
    EXPECT_EQ(pendulum2.X, 0);
    EXPECT_EQ(pendulum1.V, GetParam().V1);
    EXPECT_EQ(pendulum2.V, GetParam().V2);
}

// The first velocity is -impulse / 10, so 150 gives -15. QuarterWave leaves the second at 0,
// InPhase copies the first, and Opposite negates it.
INSTANTIATE_TEST_SUITE_P(
    PhasesAndImpulses, ResetTest,
    testing::Values(TResetCase{{150, TPhase::QuarterWave}, -15, 0},
                    TResetCase{{150, TPhase::InPhase}, -15, -15},
                    TResetCase{{150, TPhase::Opposite}, -15, 15},
                    TResetCase{{25, TPhase::Opposite}, -2.5L, 2.5L},
                    TResetCase{{250, TPhase::InPhase}, -25, -25},
                    // -P / 10 in extended precision, not the double nearest to it
                    TResetCase{{33, TPhase::Opposite}, Extended{-33} / 10, Extended{33} / 10}),
    testing::PrintToStringParamName());

TEST(StepTest, FirstTwoStepsAtInitialSettings) {
    TPendulum pendulum1;
    TPendulum pendulum2;
    ResetPendulums(pendulum1, pendulum2, InitialReset);

    // Both positions start at 0, so the first step leaves V1 at -15 and moves X1 by -15 × 0.0001 =
    // -0.0015.
    EXPECT_EQ(StepPendulums(pendulum1, pendulum2, InitialStep), 0.0001);
    EXPECT_EQ(pendulum1.V, -15);
    EXPECT_NEAR(double(pendulum1.X), -0.0015, 1e-15);
    EXPECT_EQ(pendulum2.V, 0);
    EXPECT_EQ(pendulum2.X, 0);

    StepPendulums(pendulum1, pendulum2, InitialStep);
    EXPECT_NEAR(double(pendulum1.V), -14.9999871, 5e-8);
    // The new velocity moves the position: -0.0015 + (-14.9999871 × 0.0001) = -0.00299999871.
    // Likewise X2 = -0.0000009 × 0.0001.
    EXPECT_NEAR(double(pendulum1.X), -0.00299999871, 5e-12);
    EXPECT_NEAR(double(pendulum2.V), -0.0000009, 5e-8);
    EXPECT_NEAR(double(pendulum2.X), -0.00000000009, 5e-12);
}

// The state after two steps at the initial settings, exact for each format of Extended: every
// operation of the step rounded to the format's mantissa, ties to even, with the double
// parameters widened. Worked out independently in exact rational arithmetic.
struct TExactSteps {
    // Selects the row matching std::numeric_limits<Extended>::digits.
    int Digits;  // mantissa bits of the format
    Extended V1;
    Extended X1;
    Extended V2;
    Extended X2;
};

constexpr TExactSteps SecondStep[] = {
    {64,  // x87 80-bit
     -0x1.dfffe4f25d800dd8p3L, -0x1.893740b1ea7f04d4p-9L, -0x1.e32f0ee14453233p-21L,
     -0x1.8bd2fdda891290c2p-34L},
    {113,  // IEEE binary128
     -0x1.dfffe4f25d800dd7585cf3201dadp3L, -0x1.893740b1ea7f04d45047e5cd9cd2p-9L,
     -0x1.e32f0ee14453233086b088c967d4p-21L, -0x1.8bd2fdda891290c22ac071976ba7p-34L},
    {53,  // double
     -0x1.dfffe4f25d801p3, -0x1.893740b1ea7fp-9, -0x1.e32f0ee144533p-21, -0x1.8bd2fdda8912ap-34},
};

TEST(StepTest, ComputesInExtendedPrecision) {
    constexpr int Digits = std::numeric_limits<Extended>::digits;
    const auto* const exact = std::find_if(std::begin(SecondStep), std::end(SecondStep),
                                           [](const TExactSteps& s) { return s.Digits == Digits; });
    // Any other mantissa width fails here, because the table has no values for it.
    ASSERT_NE(exact, std::end(SecondStep)) << "no exact values for a " << Digits << "-bit mantissa";

    TPendulum pendulum1;
    TPendulum pendulum2;
    ResetPendulums(pendulum1, pendulum2, InitialReset);
    StepPendulums(pendulum1, pendulum2, InitialStep);
    StepPendulums(pendulum1, pendulum2, InitialStep);
    EXPECT_EQ(pendulum1.V, exact->V1);
    EXPECT_EQ(pendulum1.X, exact->X1);
    EXPECT_EQ(pendulum2.V, exact->V2);
    EXPECT_EQ(pendulum2.X, exact->X2);
    // On formats wider than double, X1 must not be representable as a double, which shows the
    // state is not rounded through double.
    if (Digits > std::numeric_limits<double>::digits) {
        EXPECT_NE(pendulum1.X, Extended{double(pendulum1.X)});
    }
}

TEST(StepTest, ReportsTheStepSizeOfTheSpeedSlider) {
    // The step is speed / 300000 time units.
    const std::pair<int, double> cases[] = {{3, 1e-5}, {30, 1e-4}, {100, 3.3333333333333333e-4}};
    // For example, speed 100 gives 100 / 300000 = 3.333e-4. Only the returned step is checked, so
    // the pendulums need no reset.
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
    // The fields follow the order at 382: restoring 37, speed 100, coupling on.
    TStepControls controls{2500, 37, 100, true};
    const Extended sign = GetParam().Sign;
    for (int step = 0; step < 200000; ++step) {
        StepPendulums(pendulum1, pendulum2, controls);
        // Negation and multiplication by 1 are exact, so exact equality must hold at every step
        // and not just near it.
        ASSERT_EQ(pendulum2.X, sign * pendulum1.X) << "step " << step;
        ASSERT_EQ(pendulum2.V, sign * pendulum1.V) << "step " << step;
    }
    // Rules out a run that passes only because everything stays at zero.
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
        // With coupling off, nothing may reach the second oscillator, not even a rounding residue.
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
    // The first oscillator starts moving downward, and the coupling pulls the second after it.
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
    // The harmonic expectation is omega = sqrt(D) and amplitude = (impulse / 10) / omega. For
    // example, impulse 150 with D 80 gives omega ≈ 8.944, period ≈ 0.7025 and amplitude ≈ 1.677.
    const double omega = std::sqrt(double(c.Restoring));
    const double period = 2 * std::numbers::pi / omega;
    const double amplitude = c.Impulse / 10.0 / omega;

    double time = 0;
    double firstCrossing = -1;
    double lastCrossing = -1;
    int crossings = 0;
    double largest = 0;
    // The motion starts at 0 heading downward, so upward crossings fall near 0.5, 1.5, ... 9.5
    // periods. Ten of them lie before 10.25 periods.
    while (time < 10.25 * period) {
        const double before = double(pendulum1.X);
        const double dt = StepPendulums(pendulum1, pendulum2, controls);
        const double after = double(pendulum1.X);
        time += dt;
        largest = std::max(largest, std::abs(after));
        if (before < 0 && after >= 0) {
            // Linear interpolation between the two positions gives the crossing time within the
            // step.
            const double crossing = time - dt * after / (after - before);
            if (crossings++ == 0) firstCrossing = crossing;
            lastCrossing = crossing;
        }
    }
    ASSERT_EQ(crossings, 10);
    // Ten crossings span nine full periods.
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
