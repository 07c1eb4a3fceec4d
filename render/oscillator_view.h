#pragma once

#include <QImage>
#include <QRect>

#include "displacement_plot.h"
#include "pendulum_model.h"
#include "pixel_canvas.h"

inline constexpr int FrameWidth = 400;
inline constexpr int FrameHeight = 656;
inline constexpr int ViewWidth = 300;
inline constexpr int ViewHeight = FrameHeight;
inline constexpr int RestRow = 328;
inline constexpr int Pendulum1Column = 120;
inline constexpr int Pendulum2Column = 180;
inline constexpr int ViewPixelsPerUnit = 100;
inline constexpr int BobRadius = 12;
inline constexpr int WidestBand = 6;

inline constexpr QRgb BobOutlineColour = qRgb(0, 0, 0);
inline constexpr QRgb BobFillColour = qRgb(255, 255, 170);
inline constexpr QRgb BandColour = qRgb(192, 192, 192);
inline constexpr QRgb DisplacementLineColour = qRgb(255, 255, 0);

// The off-screen oscillator view, 400 x 656 pixels, of which the left 300 columns are shown.
class TFrameBitmap {
public:
    explicit TFrameBitmap(const QImage& background);

    const QImage& Image() const { return Bitmap; }
    const QImage& Background() const { return BackgroundPicture; }
    TCanvas& Canvas() { return Painter; }

private:
    QImage BackgroundPicture;
    QImage Bitmap;
    TCanvas Painter;
};

// What one frame changed: the area of the shown view and the plot pixels set.
struct TFrameUpdate {
    QRect ViewArea;
    TPlotPixels PlotPixels;
};

// What a frame shows: the displacements, the coupling switch and the time for the plot.
struct TFrameState {
    Extended X1 = 0;
    Extended X2 = 0;
    bool CouplingOn = true;
    double SimTime = 0;
};

void DrawBob(TCanvas& canvas, int cx, int cy);

// Composes the view (background, bobs, coupling band, displacement lines), then updates the
// plot. Only the area the previous frame painted is put back to the background, which gives
// the same pixels as copying the whole background.
TFrameUpdate DrawFrame(TFrameBitmap& frame, TDisplacementPlot& plot, const TFrameState& state);
