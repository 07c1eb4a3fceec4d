#include <benchmark/benchmark.h>

#include "oscillator_view.h"
#include "pendulum_model.h"
#include "pictures.h"

namespace {

void StepPendulumsOnce(benchmark::State& state) {
    TPendulum pendulum1;
    TPendulum pendulum2;
    ResetPendulums(pendulum1, pendulum2, {});
    const TStepControls controls;
    while (state.KeepRunning()) {
        benchmark::DoNotOptimize(StepPendulums(pendulum1, pendulum2, controls));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(StepPendulumsOnce);

// One pass of the run loop without the window: step, compose the frame, set the plot points.
// With fullRedraw the whole background is copied before every frame, for comparison.
void RunLoopPasses(benchmark::State& state, bool fullRedraw) {
    TFrameBitmap frame(ViewBackgroundPicture());
    TDisplacementPlot plot(PlotBackgroundPicture());
    TPendulum pendulum1;
    TPendulum pendulum2;
    ResetPendulums(pendulum1, pendulum2, {});
    const TStepControls controls;
    double simTime = 0;
    while (state.KeepRunning()) {
        const double dt = StepPendulums(pendulum1, pendulum2, controls);
        if (fullRedraw) frame.Canvas().Draw(frame.Background(), 0, 0);
        benchmark::DoNotOptimize(DrawFrame(frame, plot, {pendulum1.X, pendulum2.X, true, simTime}));
        simTime += dt;
    }
}

void LoopPass(benchmark::State& state) {
    RunLoopPasses(state, false);
}
BENCHMARK(LoopPass);

void LoopPassFullRedraw(benchmark::State& state) {
    RunLoopPasses(state, true);
}
BENCHMARK(LoopPassFullRedraw);

}  // namespace
