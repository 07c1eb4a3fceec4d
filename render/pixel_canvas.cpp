/*
 * A software rasteriser for 32-bit QImages, paired with damage tracking. TCanvas writes straight
 * into the image rows. Every write goes through FillSpan or adds to Written, so TDamage holds one
 * column span per touched row, and Restore can copy back exactly those spans. Each public drawing
 * call runs Attach first, because the row pointer can change when the image detaches. Ellipses
 * mirror a cached lower-right quadrant outline into all four quadrants. A wide line is a band body
 * plus two filled-ellipse caps, and a thin line uses Bresenham stepping.
 */
#include "pixel_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// The across value can reach about 2^53, so its square needs more than 64 bits.
__extension__ using Int128 = __int128;

const QRgb* RowPixels(const QImage& image, int row) {
    return reinterpret_cast<const QRgb*>(image.constScanLine(row));
}

// Whether the centre of pixel (px, py) lies inside or on the rectangle that reaches width / 2
// to either side of the segment (x0, y0)-(x0 + dx, y0 + dy). Exact: all in doubled coordinates.
bool InsideBand(int px, int py, int x0, int y0, std::int64_t dx, std::int64_t dy, int width) {
    // Doubling turns the pixel centre px + 0.5 into the integer 2px + 1. Example: px = 3, x0 = 1
    // gives x = 5.
    const std::int64_t x = 2 * std::int64_t{px} + 1 - 2 * std::int64_t{x0};
    const std::int64_t y = 2 * std::int64_t{py} + 1 - 2 * std::int64_t{y0};
    const std::int64_t lengthSquared = dx * dx + dy * dy;
    const std::int64_t along = x * dx + y * dy;
    // along is the projection onto the segment times its length, doubled. The centre lies between
    // the two ends only for values from 0 to 2 L^2.
    if (along < 0 || along > 2 * lengthSquared) return false;
    const Int128 across = Int128{x} * dy - Int128{y} * dx;
    // across is the doubled distance from the line times L. Comparing squares tests |across| <= w
    // L without a square root.
    return across * across <= Int128{width} * width * lengthSquared;
}

// Floor and ceiling of values well inside the int range, without a library call.
int FloorToInt(double value) {
    const int truncated = static_cast<int>(value);
    // The cast truncates toward zero, so negative non-integers need one subtracted: -2.5 truncates
    // to -2, then becomes -3.
    return truncated - (value < truncated);
}

int CeilToInt(double value) {
    const int truncated = static_cast<int>(value);
    // Example: 2.5 truncates to 2, then becomes 3. For -2.5 the truncation to -2 is already the
    // ceiling.
    return truncated + (value > truncated);
}

}  // namespace

// A negative height gives no rows.
TDamage::TDamage(int height) : Rows(static_cast<std::size_t>(std::max(height, 0))) {}

void TDamage::Clear() {
    // Only rows from Top to Bottom can be non-empty. When the damage is empty, Top > Bottom and
    // the loop does nothing.
    for (int row = Top; row <= Bottom; ++row) Rows[static_cast<std::size_t>(row)] = {};
    Top = Left = None;
    // These sentinels let the first Add set all four bounds through min and max.
    Bottom = Right = -None;
}

QRect TDamage::Bounds() const {
    // Empty damage gives a null QRect, which leaves a union unchanged.
    if (IsEmpty()) return {};
    return QRect(QPoint(Left, Top), QPoint(Right, Bottom));
}

TCanvas::TCanvas(QImage& target)
    : Target(target),
      Bits(target.bits()),
      BytesPerLine(target.bytesPerLine()),
      Width(target.width()),
      Height(target.height()),
      Written(target.height()) {
    Q_ASSERT(target.format() == QImage::Format_RGB32 || target.format() == QImage::Format_ARGB32);
}

void TCanvas::Attach() {
    Q_ASSERT(Target.width() == Width && Target.height() == Height);
    // Every write path reaches PixelRow only after this, so it never writes through a pointer left
    // stale by a detach.
    Bits = Target.bits();
}

void TCanvas::SetPenWidth(int width) {
    // A negative width leaves the pen width as it was.
    if (width >= 0) PenWidthValue = width;
}

void TCanvas::SetPixel(int x, int y, QRgb colour) {
    Attach();
    FillSpan(y, x, x, colour);
}

void TCanvas::Draw(const QImage& picture, int x, int y) {
    Attach();
    const QImage source = picture.convertToFormat(QImage::Format_RGB32);
    // The intersection clips to the canvas. The source offsets row - y and area.left() - x skip
    // the rows and columns cut off at the top and left.
    const QRect area = QRect(x, y, source.width(), source.height()) & QRect(0, 0, Width, Height);
    for (int row = area.top(); row <= area.bottom(); ++row) {
        const QRgb* from = RowPixels(source, row - y) + (area.left() - x);
        std::copy(from, from + area.width(), PixelRow(row) + area.left());
        Written.Add(row, area.left(), area.right());
    }
}

void TCanvas::Restore(const QImage& picture) {
    Q_ASSERT(picture.format() == QImage::Format_RGB32);
    Attach();
    const int lastColumn = std::min(picture.width(), Width) - 1;
    // Rows and columns beyond the picture's size are not copied.
    const int bottom = std::min(Written.BottomRow(), picture.height() - 1);
    const uchar* source = picture.constBits();
    const qsizetype sourceBytesPerLine = picture.bytesPerLine();
    for (int row = Written.TopRow(); row <= bottom; ++row) {
        const TRowSpan& span = Written.Row(row);
        const int last = std::min(span.Last, lastColumn);
        // Skips spans that lie wholly to the right of the picture.
        if (span.First > last) continue;
        const QRgb* from = reinterpret_cast<const QRgb*>(source + row * sourceBytesPerLine);
        std::copy(from + span.First, from + last + 1, PixelRow(row) + span.First);
    }
    // Clearing here means the next frame's damage holds only that frame's own writes.
    Written.Clear();
}

void TCanvas::Ellipse(int left, int top, int right, int bottom) {
    Attach();
    FilledEllipse(left, top, right, bottom, PenColor, BrushColor);
}

const std::vector<TRowSpan>& TCanvas::EllipseRuns(int w, int h) {
    // The cache is searched linearly and holds at most MaxEllipseShapes boxes.
    for (const TEllipseShape& shape : EllipseShapes)
        if (shape.Width == w && shape.Height == h) return shape.Runs;
    // When full, the whole cache is dropped. emplace_back can also reallocate, so callers must not
    // keep a returned reference across another EllipseRuns call.
    if (EllipseShapes.size() >= MaxEllipseShapes) EllipseShapes.clear();
    TEllipseShape& shape = EllipseShapes.emplace_back(
        TEllipseShape{w, h, std::vector<TRowSpan>(static_cast<std::size_t>(h))});

    // The walk starts at the rightmost point x = w - 1 of the middle row h / 2 and moves down and
    // left. Each visited x widens that row's run. It stops when x passes the centre column w / 2
    // or y leaves the box.
    const std::int64_t a = w - 1;
    const std::int64_t c = h - 1;
    // oddRows is 1 when h is even, which shifts the start of the error terms because the centre
    // then lies between two rows.
    const std::int64_t oddRows = c % 2;
    std::int64_t dx = 4 * c * c * (1 - a);
    std::int64_t dy = 4 * a * a * (1 + oddRows);
    std::int64_t err = dx + dy + a * a * oddRows;
    std::int64_t x = a;
    std::int64_t y = h / 2;
    // The guard caps the walk at w + h passes.
    for (std::int64_t guard = std::int64_t{w} + h; x >= w / 2 && y < h && guard > 0; --guard) {
        const std::int64_t e2 = 2 * err;
        TRowSpan& run = shape.Runs[static_cast<std::size_t>(y)];
        run = run.IsEmpty() ? TRowSpan{int(x), int(x)}
                            : TRowSpan{std::min(run.First, int(x)), std::max(run.Last, int(x))};
        // The doubled error decides each pass: it steps x inward, steps y down, or does both.
        if (e2 >= dx) {
            x -= 1;
            dx += 8 * c * c;
            err += dx;
        }
        if (e2 <= dy) {
            y += 1;
            dy += 8 * a * a;
            err += dy;
        }
    }
    return shape.Runs;
}

void TCanvas::FilledEllipse(int left, int top, int right, int bottom, QRgb outline, QRgb inside) {
    const std::int64_t w = std::int64_t{right} - left;
    const std::int64_t h = std::int64_t{bottom} - top;
    // Empty or inverted boxes, and boxes wider or taller than MaxEllipseSize, draw nothing.
    if (w <= 0 || h <= 0 || w > MaxEllipseSize || h > MaxEllipseSize) return;

    const std::vector<TRowSpan>& runs = EllipseRuns(int(w), int(h));
    // mirror maps a quadrant column c to its left counterpart w - 1 - c. Example: w = 24 with run
    // {20, 23} gives left outline 0..3, inside 4..19 and right outline 20..23.
    const int mirror = int(w) - 1;
    for (int row = int(h / 2); row < int(h); ++row) {
        const TRowSpan& run = runs[static_cast<std::size_t>(row)];
        if (run.IsEmpty()) continue;
        // Each lower-half row is mirrored to the upper half. For odd h the middle row maps onto
        // itself and is drawn twice with the same pixels.
        for (const int y : {top + row, top + int(h) - 1 - row}) {
            if (y < 0 || y >= Height) continue;
            FillSpan(y, left + mirror - run.Last, left + mirror - run.First, outline);
            // This span is empty when the left and right outlines meet.
            FillSpan(y, left + mirror - run.First + 1, left + run.First - 1, inside);
            FillSpan(y, left + run.First, left + run.Last, outline);
        }
    }
}

void TCanvas::MoveTo(int x, int y) {
    PenX = x;
    PenY = y;
}

void TCanvas::LineTo(int x, int y) {
    // These bounds keep the 64-bit and 128-bit arithmetic of the band test from overflowing.
    Q_ASSERT(std::abs(x) <= MaxCoordinate && std::abs(y) <= MaxCoordinate);
    Q_ASSERT(std::abs(PenX) <= MaxCoordinate && std::abs(PenY) <= MaxCoordinate);
    Attach();
    if (PenWidthValue >= 2) {
        WideLineBody(PenX, PenY, x, y);
        const int width = PenWidthValue;
        // Example: w = 5 gives half = 2, so the half-open cap box runs from end - 2 to end + 2,
        // centred on the end point.
        const int half = width / 2;
        for (const QPoint end : {QPoint(PenX, PenY), QPoint(x, y)}) {
            FilledEllipse(end.x() - half, end.y() - half, end.x() - half + width,
                          end.y() - half + width, PenColor, PenColor);
        }
    } else {
        ThinLine(PenX, PenY, x, y);
    }
    // The pen ends at the line's end, ready for the next LineTo.
    MoveTo(x, y);
}

void TCanvas::ThinLine(int x0, int y0, int x1, int y1) {
    const std::int64_t dx = std::int64_t{x1} - x0;
    const std::int64_t dy = std::int64_t{y1} - y0;
    if (dx == 0 && dy == 0) return;
    if (dx == 0) {
        // The end pixel is left unpainted in both directions. For dy > 0 the rows are y0..y1-1;
        // for dy < 0 they are y1+1..y0.
        const int first = std::max(dy > 0 ? y0 : y1 + 1, 0);
        const int last = std::min(dy > 0 ? y1 - 1 : y0, Height - 1);
        if (x0 < 0 || x0 >= Width) return;
        for (int row = first; row <= last; ++row) {
            PixelRow(row)[x0] = PenColor;
            Written.Add(row, x0, x0);
        }
        return;
    }
    if (dy == 0) {
        // A horizontal line follows the same end rule, and FillSpan clips and records it.
        FillSpan(y0, dx > 0 ? x0 : x1 + 1, dx > 0 ? x1 - 1 : x0, PenColor);
        return;
    }

    // Ties go the same way for a line and its reverse: the bias is 1 in octants 3, 5, 6 and 8.
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const std::int64_t bias = xMajor ? (dy < 0) : (dx < 0);
    const std::int64_t major = xMajor ? std::abs(dx) : std::abs(dy);
    const std::int64_t minor = xMajor ? std::abs(dy) : std::abs(dx);
    const int stepX = dx > 0 ? 1 : -1;
    const int stepY = dy > 0 ? 1 : -1;
    const auto leftArea = [](int value, int step, int size) {
        return step > 0 ? value >= size : value < 0;
    };

    // err starts at twice the minor length minus the major length. The loop adds 2 * minor each
    // step and also subtracts 2 * major when it steps the minor axis.
    std::int64_t err = 2 * minor - major;
    int x = x0;
    int y = y0;
    // Exactly major pixels are visited, so the end point is never painted.
    for (std::int64_t i = 0; i < major; ++i) {
        // Both coordinates only move in their step direction, so once one is past the far edge no
        // later pixel can be inside.
        if (leftArea(x, stepX, Width) || leftArea(y, stepY, Height)) break;
        SetPixel(x, y, PenColor);
        // At a tie err is 0, and a bias of 1 makes the minor step happen.
        const bool stepMinor = err + bias > 0;
        err += stepMinor ? 2 * minor - 2 * major : 2 * minor;
        if (xMajor) {
            x += stepX;
            if (stepMinor) y += stepY;
        } else {
            y += stepY;
            if (stepMinor) x += stepX;
        }
    }
}

void TCanvas::WideLineBody(int x0, int y0, int x1, int y1) {
    const std::int64_t dx = std::int64_t{x1} - x0;
    const std::int64_t dy = std::int64_t{y1} - y0;
    if (dx == 0 && dy == 0) return;

    // In doubled coordinates relative to (x0, y0), a pixel centre (X, Y) is inside when
    // 0 <= X dx + Y dy <= 2 L^2 and |X dy - Y dx| <= w L. Floating point finds each row's span;
    // where a bound falls within rounding distance of a pixel, the exact test decides.
    const int width = PenWidthValue;
    const double lengthSquared = double(dx * dx + dy * dy);
    // reach is w L, the doubled half-width w / 2 scaled by L. halfHeight is the vertical
    // half-extent of the band, w / 2 * |dx| / L.
    const double reach = width * std::sqrt(lengthSquared);
    const double halfHeight = width / 2.0 * std::abs(double(dx)) / std::sqrt(lengthSquared);
    // The band is padded by halfHeight, and the 0.5 changes a centre coordinate into a row index.
    const int firstRow = std::max(int(std::floor(std::min(y0, y1) - halfHeight - 0.5)), 0);
    const int lastRow = std::min(int(std::ceil(std::max(y0, y1) + halfHeight - 0.5)), Height - 1);
    constexpr double Tolerance = 1e-6;

    // Each bound on the doubled X of a row is a straight line in the row's doubled Y.
    struct TBound {
        double AtZero;
        double Slope;
        double At(double y) const { return AtZero + Slope * y; }
    };
    // Solving X dx + Y dy = 0 and X dx + Y dy = 2 L^2 for X gives slope -dy / dx, with intercepts
    // 0 and 2 L^2 / dx.
    const TBound along[2] = {
        {0, dx != 0 ? -double(dy) / dx : 0},
        {dx != 0 ? 2 * lengthSquared / dx : 0, dx != 0 ? -double(dy) / dx : 0}};
    // Solving X dy - Y dx = ±w L for X gives slope dx / dy, with intercepts ±w L / dy.
    const TBound across[2] = {{dy != 0 ? -reach / dy : 0, dy != 0 ? double(dx) / dy : 0},
                              {dy != 0 ? reach / dy : 0, dy != 0 ? double(dx) / dy : 0}};

    for (int row = firstRow; row <= lastRow; ++row) {
        const double y = 2.0 * (row - y0) + 1;
        double low = -HUGE_VAL;
        double high = HUGE_VAL;
        const auto limit = [&](const TBound(&bounds)[2]) {
            const double a = bounds[0].At(y);
            const double b = bounds[1].At(y);
            // The sign of dx or dy can swap which bound is lower, so min and max sort them.
            low = std::max(low, std::min(a, b));
            high = std::min(high, std::max(a, b));
        };
        if (dx != 0) {
            limit(along);
        } else if (y * dy < 0 || y * dy > 2 * lengthSquared) {
            continue;
        }
        if (dy != 0) {
            limit(across);
        } else if (std::abs(y * dx) > reach) {
            continue;
        }
        // Doubled X = 2 px + 1 - 2 x0; the columns are held inside the image before rounding.
        const double firstColumn = std::max((low - 1) / 2 + x0, -1.0);
        const double lastColumn = std::min((high - 1) / 2 + x0, double(Width));
        // The tolerance widens the span. Where the strict and widened roundings differ, a bound
        // lies within 1e-6 of a pixel centre, and the exact InsideBand test below decides that
        // edge pixel.
        int first = std::max(CeilToInt(firstColumn - Tolerance), 0);
        int last = std::min(FloorToInt(lastColumn + Tolerance), Width - 1);
        if (first > last) continue;
        if (first != CeilToInt(firstColumn + Tolerance) &&
            !InsideBand(first, row, x0, y0, dx, dy, width))
            ++first;
        if (last != FloorToInt(lastColumn - Tolerance) && last >= first &&
            !InsideBand(last, row, x0, y0, dx, dy, width))
            --last;
        FillSpan(row, first, last, PenColor);
    }
}
