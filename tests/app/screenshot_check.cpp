// Reads screenshots of the real window, wherever the window lies on the screen.
// Usage:
//   screenshot_check step SHOT.png MIN_STEP   the step (at least MIN_STEP) of a run from the
//                                             reset state at the initial settings whose view
//                                             and plot the screenshot shows; prints it
//   screenshot_check column SHOT.png          the rightmost plot column with a trace point,
//                                             or -1 while the plot is empty
//   screenshot_check same SHOT1.png SHOT2.png whether both show the same pixels
// Exit code 0 on success, 1 when the screenshot does not show what was asked, 2 on misuse.
#include <QImage>
#include <QPoint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "oscillator_view.h"
#include "pictures.h"
#include "window_layout.h"

namespace {

constexpr int MaxSteps = 5'000'000;
constexpr QPoint PlotOffset = PlotPosition - ViewPosition;

QImage Load(const char* path) {
    return QImage(QString::fromLocal8Bit(path)).convertToFormat(QImage::Format_RGB32);
}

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

// The view's left column shows nothing but the background grey, all the way down and only
// there: every other column of the view crosses the rest line. The plot's left column is
// white. Returns the top-left corner of the view on the screen.
std::optional<QPoint> LocateView(const QImage& screen) {
    const QImage background = ViewBackgroundPicture().convertToFormat(QImage::Format_RGB32);
    const QRgb grey = background.pixel(0, 0);
    const QRgb white = PlotBackgroundPicture().convertToFormat(QImage::Format_RGB32).pixel(0, 0);
    for (int x = 1; x + PlotOffset.x() < screen.width(); ++x) {
        int runStart = 0;
        for (int y = 0; y <= screen.height(); ++y) {
            if (y < screen.height() && screen.pixel(x, y) == grey) continue;
            const bool viewEdge =
                y - runStart == ViewHeight && screen.pixel(x - 1, runStart) != grey;
            runStart = y + 1;
            if (!viewEdge) continue;
            const QPoint view(x, y - ViewHeight);
            const QPoint plot = view + PlotOffset;
            bool plotEdge = plot.y() + PlotHeight <= screen.height();
            for (int row = 0; plotEdge && row < PlotHeight; ++row)
                plotEdge = screen.pixel(plot.x(), plot.y() + row) == white;
            if (plotEdge) return view;
        }
    }
    return std::nullopt;
}

struct TShownPictures {
    QImage View;
    QImage Plot;
};

std::optional<TShownPictures> ShownPictures(const char* path) {
    const QImage screen = Load(path);
    if (screen.isNull()) {
        std::fprintf(stderr, "cannot read %s\n", path);
        return std::nullopt;
    }
    const std::optional<QPoint> view = LocateView(screen);
    if (!view) {
        std::fprintf(stderr, "%s does not show the oscillator view\n", path);
        return std::nullopt;
    }
    return TShownPictures{screen.copy(QRect(*view, QSize(ViewWidth, ViewHeight))),
                          screen.copy(QRect(*view + PlotOffset, QSize(PlotWidth, PlotHeight)))};
}

int FindStep(const TShownPictures& shown, int minStep) {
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
        if (step < minStep || !SameColumn(frame.Image(), shown.View, Pendulum1Column) ||
            !SameColumn(frame.Image(), shown.View, Pendulum2Column))
            continue;
        if (SamePixels(frame.Image(), shown.View, ViewWidth, ViewHeight) &&
            SamePixels(plot.Image(), shown.Plot, PlotWidth, PlotHeight)) {
            std::printf("%d\n", step);
            return EXIT_SUCCESS;
        }
    }
    std::fprintf(stderr, "no step from %d on of the run matches the screenshot\n", minStep);
    return EXIT_FAILURE;
}

int RightmostTraceColumn(const TShownPictures& shown) {
    for (int column = PlotWidth - 1; column >= 0; --column)
        for (int row = 0; row < PlotHeight; ++row)
            if (shown.Plot.pixel(column, row) == PlotPointColour) return column;
    return -1;
}

int Usage(const char* program) {
    std::fprintf(stderr,
                 "usage: %s step SHOT.png MIN_STEP | column SHOT.png | same SHOT1.png SHOT2.png\n",
                 program);
    return 2;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) return Usage(argv[0]);
    const char* mode = argv[1];
    if (std::strcmp(mode, "same") == 0 && argc == 4) {
        const QImage first = Load(argv[2]);
        const QImage second = Load(argv[3]);
        return !first.isNull() && first == second ? EXIT_SUCCESS : EXIT_FAILURE;
    }
    const bool step = std::strcmp(mode, "step") == 0 && argc == 4;
    const bool column = std::strcmp(mode, "column") == 0 && argc == 3;
    if (!step && !column) return Usage(argv[0]);

    const std::optional<TShownPictures> shown = ShownPictures(argv[2]);
    if (!shown) return EXIT_FAILURE;
    if (step) return FindStep(*shown, std::atoi(argv[3]));
    std::printf("%d\n", RightmostTraceColumn(*shown));
    return EXIT_SUCCESS;
}
