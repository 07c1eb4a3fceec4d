// Finds the step of a run, from the reset state at the initial settings, whose view and plot
// equal what a screenshot of the real window shows; prints that step count.
// Usage: screenshot_check SCREENSHOT.png WINDOW_X WINDOW_Y
#include <QImage>
#include <QPoint>
#include <cstdio>
#include <cstdlib>

#include "oscillator_view.h"
#include "pictures.h"

namespace {

constexpr QPoint ViewOrigin(8, 8);
constexpr QPoint PlotOrigin(316, 8);
constexpr int MaxSteps = 5'000'000;

bool SameColumn(const QImage& a, const QImage& b, int column) {
    for (int row = 0; row < a.height(); ++row)
        if (a.pixel(column, row) != b.pixel(column, row)) return false;
    return true;
}

// Pixel values only: a screenshot may name a colour space that the frame does not.
bool SamePixels(const QImage& a, const QImage& b, int width, int height) {
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            if (a.pixel(column, row) != b.pixel(column, row)) return false;
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s SCREENSHOT.png WINDOW_X WINDOW_Y\n", argv[0]);
        return 2;
    }
    QImage screenshot =
        QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
    const QPoint window(std::atoi(argv[2]), std::atoi(argv[3]));
    if (screenshot.isNull()) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 2;
    }
    const QImage view = screenshot.copy(QRect(window + ViewOrigin, QSize(ViewWidth, ViewHeight)));
    const QImage plotShown =
        screenshot.copy(QRect(window + PlotOrigin, QSize(PlotWidth, PlotHeight)));

    TFrameBitmap frame(ViewBackgroundPicture());
    TDisplacementPlot plot(PlotBackgroundPicture());
    TPendulum pendulum1;
    TPendulum pendulum2;
    const TStepControls controls;
    double simTime = 0;

    // First show, then "START": each draws the reset frame before the run begins.
    for (int i = 0; i < 2; ++i) {
        ResetPendulums(pendulum1, pendulum2, {});
        DrawFrame(frame, plot, {pendulum1.X, pendulum2.X, true, simTime});
    }
    for (int step = 1; step <= MaxSteps; ++step) {
        const double dt = StepPendulums(pendulum1, pendulum2, controls);
        DrawFrame(frame, plot, {pendulum1.X, pendulum2.X, true, simTime});
        simTime += dt;
        if (!SameColumn(frame.Image(), view, Pendulum1Column) ||
            !SameColumn(frame.Image(), view, Pendulum2Column))
            continue;
        if (SamePixels(frame.Image(), view, ViewWidth, ViewHeight) &&
            SamePixels(plot.Image(), plotShown, PlotWidth, PlotHeight)) {
            std::printf("%d\n", step);
            return 0;
        }
    }
    std::fprintf(stderr, "no step of the run matches the screenshot\n");
    return 1;
}
