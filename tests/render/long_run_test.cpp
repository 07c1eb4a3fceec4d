// A million steps at the extreme settings, drawn as the run loop draws them: the state stays
// finite and within its energy bound, and the memory stays flat.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "oscillator_view.h"
#include "pictures.h"
#include "test_names.h"

namespace {

// One million steps; with a frame every FrameInterval steps that is 100,000 drawn frames.
constexpr int Steps = 1'000'000;
constexpr int FrameInterval = 10;
// Resident memory may grow by at most 1024 KiB (1 MiB) between the end of the warm-up and the end
// of the run.
constexpr long MaxGrowthKiB = 1024;

// Reads the VmRSS line of /proc/self/status, in KiB, and returns -1 when no such line can be read.
long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        long value = 0;
        if (key == "VmRSS:" && status >> value) return value;
        // Skips the rest of a line whose key is not VmRSS, so that the next token read is again a
        // key.
        status.ignore(256, '\n');
    }
    return -1;
}

struct TExtremeCase {
    int Restoring;
    TPhase Phase;
};

void PrintTo(const TExtremeCase& c, std::ostream* out) {
    *out << "D" << c.Restoring << "_" << NamePart(c.Phase);
}

class LongRunTest : public testing::TestWithParam<TExtremeCase> {};

TEST_P(LongRunTest, StaysBoundedWithFlatMemory) {
    const TResetControls reset{250, GetParam().Phase};
    const TStepControls controls{2500, GetParam().Restoring, 100, true};
    TFrameBitmap frame(ViewBackgroundPicture());
    TDisplacementPlot plot(PlotBackgroundPicture());
    TPendulum pendulum1;
    TPendulum pendulum2;
    ResetPendulums(pendulum1, pendulum2, reset);
    const Extended energy = (pendulum1.V * pendulum1.V + pendulum2.V * pendulum2.V) / 2;
    // The displacement at which RestoringPosition·x²/2 alone would hold the reset energy, with 2%
    // slack; e.g. energy 1 and RestoringPosition 20 give sqrt(0.1)·1.02 ≈ 0.323.
    const Extended bound = std::sqrt(2 * energy / controls.RestoringPosition) * 1.02L;

    // simTime grows only after the draw, so each frame shows the time at the start of its step.
    double simTime = 0;
    long residentAfterWarmUp = 0;
    for (int step = 1; step <= Steps; ++step) {
        const double dt = StepPendulums(pendulum1, pendulum2, controls);
        if (step % FrameInterval == 0)
            DrawFrame(frame, plot, {pendulum1.X, pendulum2.X, controls.CouplingOn, simTime});
        simTime += dt;
        ASSERT_TRUE(std::isfinite(double(pendulum1.X)) && std::isfinite(double(pendulum2.X)));
        ASSERT_LE(std::abs(pendulum1.X), bound) << "step " << step;
        ASSERT_LE(std::abs(pendulum2.X), bound) << "step " << step;
        // The baseline is taken after the first tenth of the steps, so growth during start-up is
        // not counted.
        if (step == Steps / 10) residentAfterWarmUp = ResidentKiB();
    }
    EXPECT_LE(ResidentKiB() - residentAfterWarmUp, MaxGrowthKiB);
}

// Two restoring settings times three phases give six runs.
INSTANTIATE_TEST_SUITE_P(
    ExtremeSettings, LongRunTest,
    testing::Values(TExtremeCase{20, TPhase::InPhase}, TExtremeCase{20, TPhase::QuarterWave},
                    TExtremeCase{20, TPhase::Opposite}, TExtremeCase{200, TPhase::InPhase},
                    TExtremeCase{200, TPhase::QuarterWave}, TExtremeCase{200, TPhase::Opposite}),
    testing::PrintToStringParamName());

}  // namespace
