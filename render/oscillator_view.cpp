/*
 * Draws each animation frame of the two oscillators into an off-screen bitmap, then passes the
 * same displacements on to the plot. DrawFrame first puts back the background only under what the
 * previous frame drew. It then draws the bobs, the coupling band and the displacement lines. It
 * reports the union of the old and new damage, clipped to the shown columns.
 */
#include "oscillator_view.h"

#include "pixel_rounding.h"

TFrameBitmap::TFrameBitmap(const QImage& background)
    : BackgroundPicture(background.convertToFormat(QImage::Format_RGB32)),
      Bitmap(FrameWidth, FrameHeight, QImage::Format_RGB32),
      Painter(Bitmap) {
    // A newly made QImage holds uninitialised data, so the fill covers any part of the 400 x 656
    // bitmap that the background does not reach.
    Bitmap.fill(BackgroundPicture.pixel(0, 0));
    Painter.Draw(BackgroundPicture, 0, 0);
}

void DrawBob(TCanvas& canvas, int cx, int cy) {
    canvas.SetPenColor(BobOutlineColour);
    canvas.SetBrushColor(BobFillColour);
    // The box is half-open, so the bob covers columns and rows from centre - 12 to centre + 11, 24
    // pixels across.
    canvas.Ellipse(cx - BobRadius, cy - BobRadius, cx + BobRadius, cy + BobRadius);
}

TFrameUpdate DrawFrame(TFrameBitmap& frame, TDisplacementPlot& plot, const TFrameState& state) {
    TCanvas& canvas = frame.Canvas();
    // This is read before Restore clears the damage, so the returned area also covers pixels that
    // were just put back to the background.
    const QRect previous = canvas.Damage().Bounds();
    canvas.Restore(frame.Background());

    // Example: X1 = 0.5 gives row 0.5 * 100 + 328 = 378.
    const int y1 = RoundToPixel(state.X1 * ViewPixelsPerUnit + RestRow);
    DrawBob(canvas, Pendulum1Column, y1);
    const int y2 = RoundToPixel(state.X2 * ViewPixelsPerUnit + RestRow);
    DrawBob(canvas, Pendulum2Column, y2);

    if (state.CouplingOn) {
        const Extended difference = state.X1 - state.X2;
        const double d = static_cast<double>(difference * difference);
        // The band thins as the oscillators separate: a difference of 1 gives width 6 - 1 = 5. A
        // width of 0 or 1 draws a thin line, and SetPenWidth ignores negative widths. The band is
        // drawn after the bobs, so it lies over them.
        canvas.SetPenWidth(RoundToPixel(WidestBand - Extended{d}));
        canvas.SetPenColor(BandColour);
        canvas.MoveTo(Pendulum1Column, y1);
        canvas.LineTo(Pendulum2Column, y2);
    }

    canvas.SetPenColor(DisplacementLineColour);
    // Resets the pen to 1 so the displacement lines are thin. It also leaves width 1 in place when
    // the next frame's band width is negative and gets ignored.
    canvas.SetPenWidth(1);
    canvas.MoveTo(Pendulum1Column, RestRow);
    canvas.LineTo(Pendulum1Column, y1);
    canvas.MoveTo(Pendulum2Column, RestRow);
    canvas.LineTo(Pendulum2Column, y2);

    // The damage is clipped to ViewWidth because only the left 300 columns of the bitmap are
    // shown.
    const QRect changed =
        (previous | canvas.Damage().Bounds()) & QRect(0, 0, ViewWidth, ViewHeight);
    return {changed, plot.PlotPoints(state.SimTime, state.X1, state.X2)};
}
