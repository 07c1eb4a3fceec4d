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
void LoopPass(benchmark::State& state) {
    TFrameBitmap frame(ViewBackgroundPicture());
    TDisplacementPlot plot(PlotBackgroundPicture());
    TPendulum pendulum1;
    TPendulum pendulum2;
    ResetPendulums(pendulum1, pendulum2, {});
    const TStepControls controls;
    double simTime = 0;
    while (state.KeepRunning()) {
        const double dt = StepPendulums(pendulum1, pendulum2, controls);
        benchmark::DoNotOptimize(DrawFrame(frame, plot, {pendulum1.X, pendulum2.X, true, simTime}));
        simTime += dt;
    }
}
BENCHMARK(LoopPass);

// The same with a full copy of the background before every frame, for comparison.
void LoopPassFullRedraw(benchmark::State& state) {
    const QImage background = ViewBackgroundPicture();
    TFrameBitmap frame(background);
    TDisplacementPlot plot(PlotBackgroundPicture());
    TPendulum pendulum1;
    TPendulum pendulum2;
    ResetPendulums(pendulum1, pendulum2, {});
    const TStepControls controls;
    double simTime = 0;
    while (state.KeepRunning()) {
        const double dt = StepPendulums(pendulum1, pendulum2, controls);
        frame.Canvas().Draw(frame.Background(), 0, 0);
        benchmark::DoNotOptimize(DrawFrame(frame, plot, {pendulum1.X, pendulum2.X, true, simTime}));
        simTime += dt;
    }
}
BENCHMARK(LoopPassFullRedraw);

}  // namespace
