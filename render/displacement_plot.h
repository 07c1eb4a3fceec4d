#pragma once

#include <QImage>
#include <QPoint>
#include <array>

#include "pendulum_model.h"
#include "pixel_canvas.h"

inline constexpr int PlotWidth = 700;
inline constexpr int PlotHeight = 400;
inline constexpr int PlotTimeZeroColumn = 10;
inline constexpr int PlotPixelsPerTimeUnit = 25;
inline constexpr int PlotPixelsPerUnit = 40;
inline constexpr int PlotZeroRow1 = 100;
inline constexpr int PlotZeroRow2 = 300;
inline constexpr QRgb PlotPointColour = qRgb(0, 0, 255);

// The plot pixels one update set (points outside the area are clipped and not listed).
struct TPlotPixels {
    std::array<QPoint, 2> Points{};
    int Count = 0;
};

// The displacement plot: an image layer that keeps its points until it is cleared.
class TDisplacementPlot {
public:
    explicit TDisplacementPlot(const QImage& background);

    const QImage& Image() const { return Layer; }
    const QImage& Background() const { return BackgroundPicture; }

    // Shows the background again with no points; the points keep their values.
    void Clear();

    // Moves both traces to the current time and displacements and sets each point's pixel
    // if it lies on another column or row than the trace's previous point.
    TPlotPixels PlotPoints(double simTime, Extended x1, Extended x2);

    // Each trace's point of the latest update and of the update before it; (0, 0) before any.
    QPoint PlotPoint1() const { return Point1; }
    QPoint PlotPoint2() const { return Point2; }
    QPoint LastPlotPoint1() const { return LastPoint1; }
    QPoint LastPlotPoint2() const { return LastPoint2; }

private:
    QPoint Point1;
    QPoint Point2;
    QPoint LastPoint1;
    QPoint LastPoint2;
    QImage BackgroundPicture;
    QImage Layer;
    TCanvas Canvas;
};
