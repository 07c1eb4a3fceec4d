/*
 * Keeps a plot layer showing both displacements over time, drawn over a fixed background.
 * PlotPoints maps the time and the two displacements to pixels and sets a pixel only when a trace
 * moves to a new pixel. It clears the damage right away, so those points are never recorded as
 * damage. Clear redraws the background over everything.
 */
#include "displacement_plot.h"

#include "pixel_rounding.h"

// The images are converted to RGB32 because TCanvas accepts only 32-bit formats. The member order
// BackgroundPicture, Layer, Canvas matches the order this list depends on.
TDisplacementPlot::TDisplacementPlot(const QImage& background)
    : BackgroundPicture(background.convertToFormat(QImage::Format_RGB32)),
      Layer(BackgroundPicture.copy()),
      Canvas(Layer) {}

void TDisplacementPlot::Clear() {
    Canvas.Draw(BackgroundPicture, 0, 0);
    // Without this, the full background copy would stay recorded as damage.
    Canvas.ClearDamage();
}

TPlotPixels TDisplacementPlot::PlotPoints(double simTime, Extended x1, Extended x2) {
    LastPoint1 = Point1;
    LastPoint2 = Point2;
    // Example: simTime 2 gives column 2 * 25 + 10 = 60.
    const int column = RoundToPixel(Extended{simTime} * PlotPixelsPerTimeUnit) + PlotTimeZeroColumn;
    Point1 = {column, RoundToPixel(x1 * PlotPixelsPerUnit) + PlotZeroRow1};
    Point2 = {column, RoundToPixel(x2 * PlotPixelsPerUnit) + PlotZeroRow2};

    TPlotPixels set;
    const auto plot = [&](QPoint point, QPoint last) {
        if (point == last) return;
        Canvas.SetPixel(point.x(), point.y(), PlotPointColour);
        Canvas.ClearDamage();
        // Only points inside the layer are listed, and at most two are, which fits the two-entry
        // array.
        if (Layer.rect().contains(point)) set.Points[std::size_t(set.Count++)] = point;
    };
    plot(Point1, LastPoint1);
    plot(Point2, LastPoint2);
    return set;
}
