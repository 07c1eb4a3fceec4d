#pragma once

#include <QImage>
#include <QRect>
#include <QRgb>
#include <algorithm>
#include <limits>
#include <vector>

// Columns first..last of one row; empty while first > last.
struct TRowSpan {
    int First = 0;
    int Last = -1;
    bool IsEmpty() const { return First > Last; }
};

// The pixels a canvas has written since it was last cleared, as one column span per row.
class TDamage {
public:
    explicit TDamage(int height);

    void Add(int row, int first, int last) {
        TRowSpan& span = Rows[static_cast<std::size_t>(row)];
        span.First = span.IsEmpty() ? first : std::min(span.First, first);
        span.Last = std::max(span.Last, last);
        Top = std::min(Top, row);
        Bottom = std::max(Bottom, row);
        Left = std::min(Left, first);
        Right = std::max(Right, last);
    }
    void Clear();
    bool IsEmpty() const { return Top > Bottom; }
    QRect Bounds() const;
    int TopRow() const { return Top; }
    int BottomRow() const { return Bottom; }
    const TRowSpan& Row(int row) const { return Rows[static_cast<std::size_t>(row)]; }

private:
    static constexpr int None = std::numeric_limits<int>::max();
    std::vector<TRowSpan> Rows;
    int Top = None;
    int Bottom = -None;
    int Left = None;
    int Right = -None;
};

// Draws on a 32-bit image with fixed pixel rules, independent of any paint engine:
// - Ellipse(l, t, r, b): half-open box (columns l..r-1, rows t..b-1), outline with the pen,
//   inside with the brush, by the integer midpoint method.
// - MoveTo/LineTo: the end point is not painted. Widths 0 and 1 paint one-pixel lines
//   (Bresenham with a fixed tie bias per octant); a width w >= 2 paints every pixel whose centre
//   lies in the rectangle reaching w/2 to either side of the segment, plus a round cap (a filled
//   ellipse of w x w) at each end. A negative width is ignored.
// Everything is clipped to the image. Coordinates may lie far outside it, up to
// MaxCoordinate away. The image must keep its size while the canvas lives; a copy of it taken
// meanwhile keeps the pixels it had (the canvas detaches the image before it writes).
class TCanvas {
public:
    static constexpr int MaxCoordinate = 1 << 24;
    // Larger ellipse boxes are not drawn.
    static constexpr int MaxEllipseSize = 1 << 16;

    explicit TCanvas(QImage& target);
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    void SetPenColor(QRgb colour) { PenColor = colour; }
    void SetPenWidth(int width);
    int PenWidth() const { return PenWidthValue; }
    void SetBrushColor(QRgb colour) { BrushColor = colour; }

    void Draw(const QImage& picture, int x, int y);
    void Ellipse(int left, int top, int right, int bottom);
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void SetPixel(int x, int y, QRgb colour);

    // Copies the damaged spans back from a picture of the same size, then clears the damage.
    void Restore(const QImage& picture);
    const TDamage& Damage() const { return Written; }
    void ClearDamage() { Written.Clear(); }

private:
    void FillSpan(int row, int first, int last, QRgb colour) {
        if (row < 0 || row >= Height) return;
        first = std::max(first, 0);
        last = std::min(last, Width - 1);
        if (first > last) return;
        QRgb* pixels = PixelRow(row);
        std::fill(pixels + first, pixels + last + 1, colour);
        Written.Add(row, first, last);
    }
    QRgb* PixelRow(int row) { return reinterpret_cast<QRgb*>(Bits + row * BytesPerLine); }
    // Points the pixel memory at the image's own, unshared buffer; called before writing.
    void Attach();
    void FilledEllipse(int left, int top, int right, int bottom, QRgb outline, QRgb inside);
    void ThinLine(int x0, int y0, int x1, int y1);
    void WideLineBody(int x0, int y0, int x1, int y1);

    QImage& Target;
    uchar* Bits = nullptr;
    qsizetype BytesPerLine = 0;
    int Width = 0;
    int Height = 0;
    TDamage Written;
    QRgb PenColor = qRgb(0, 0, 0);
    QRgb BrushColor = qRgb(255, 255, 255);
    int PenWidthValue = 1;
    int PenX = 0;
    int PenY = 0;
    // Outline runs of the lower right quadrant of an ellipse box, by row within the box.
    struct TEllipseShape {
        int Width;
        int Height;
        std::vector<TRowSpan> Runs;
    };
    const std::vector<TRowSpan>& EllipseRuns(int w, int h);
    static constexpr std::size_t MaxEllipseShapes = 8;
    std::vector<TEllipseShape> EllipseShapes;
};
