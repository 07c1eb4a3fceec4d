/*
 * Tests the TCanvas primitives (ellipses, thin and wide lines, pixels, picture drawing) and its
 * damage tracking and restore, all on 32-bit QImages. Most tests start from an image filled with
 * Grey, so the set of non-grey pixels is exactly what a call wrote. Results are checked against
 * hand-counted pixels, against independent oracles (an integer midpoint ellipse walk and an exact
 * test for the band of a wide line), or against the same drawing done another way, such as
 * reversed or on a larger image. Random cases come from seeded mt19937 generators, so a failure
 * repeats on every run. A canvas keeps its pen, brush and damage between calls, so several tests
 * reuse one canvas and refill the image before each draw.
 */
#include "pixel_canvas.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>
#include <ostream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "image_test_support.h"
#include "test_names.h"

namespace {

// Background of every blank image; Painted counts a pixel as written only if it differs from this,
// so no drawing colour may equal it.
constexpr QRgb Grey = qRgb(128, 128, 128);
constexpr QRgb Black = qRgb(0, 0, 0);
constexpr QRgb BobFill = qRgb(255, 255, 170);
constexpr QRgb Ink = qRgb(0, 0, 255);
constexpr QRgb OtherInk = qRgb(200, 30, 30);
// Each test adds its own offset to this seed, so its random cases differ from other tests' but
// stay the same from run to run.
constexpr unsigned Seed = 20240611;

using TPixelSet = std::set<std::pair<int, int>>;

// RGB32 stores opaque pixels, so values read back compare directly with the qRgb constants above.
QImage GreyImage(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Grey);
    return image;
}

// Scans every pixel in row order and collects the non-grey ones into an ordered set, so two
// results compare equal regardless of drawing order and gtest prints their difference.
TPixelSet Painted(const QImage& image) {
    TPixelSet pixels;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (PixelAt(image, x, y) != Grey) pixels.insert({x, y});
    return pixels;
}

// Empty when both images have the same pixels; otherwise the count and the first few.
void Line(TCanvas& canvas, QPoint from, QPoint to) {
    // A line is a MoveTo followed by a LineTo; the thin-line cases below expect it to paint the
    // start point but not the end point.
    canvas.MoveTo(from.x(), from.y());
    canvas.LineTo(to.x(), to.y());
}

// One line drawn from A to B on one image and from B to A on another, both blank before.
struct TForwardAndBackward {
    // Both canvases get the same ink once here; Draw sets the width for each line.
    explicit TForwardAndBackward(int size)
        : Forward(GreyImage(size, size)), Backward(GreyImage(size, size)) {
        ForwardCanvas.SetPenColor(Ink);
        BackwardCanvas.SetPenColor(Ink);
    }

    void Draw(QPoint a, QPoint b, int width) {
        // Both images are refilled first, so after Draw they hold only the latest line.
        Forward.fill(Grey);
        Backward.fill(Grey);
        ForwardCanvas.SetPenWidth(width);
        BackwardCanvas.SetPenWidth(width);
        Line(ForwardCanvas, a, b);
        Line(BackwardCanvas, b, a);
    }

    QImage Forward;
    QImage Backward;
    // Members are initialised in declaration order, so Forward and Backward already exist when
    // these canvases are built on them.
    TCanvas ForwardCanvas{Forward};
    TCanvas BackwardCanvas{Backward};
};

// Text for failure messages, such as "(1,2)->(3,4) width 1".
std::string Describe(QPoint from, QPoint to, int width = 1) {
    std::ostringstream text;
    text << "(" << from.x() << "," << from.y() << ")->(" << to.x() << "," << to.y() << ") width "
         << width;
    return text.str();
}

// Octants numbered clockwise on screen from +x; a diagonal counts as x-major.
int Octant(QPoint delta) {
    const bool xMajor = std::abs(delta.x()) >= std::abs(delta.y());
    if (delta.x() > 0 && delta.y() > 0) return xMajor ? 1 : 2;
    if (delta.x() < 0 && delta.y() > 0) return xMajor ? 4 : 3;
    if (delta.x() < 0 && delta.y() < 0) return xMajor ? 5 : 6;
    return xMajor ? 8 : 7;
}

// ---------------------------------------------------------------------------------------------
// Ellipse

struct TOutlineRows {
    // Rows that share the same runs; the table lists each row of the top half together with its
    // mirror row in the bottom half.
    std::vector<int> Rows;
    // The four columns are inclusive bounds of the left and the right outline run.
    int LeftFirst;
    int LeftLast;
    int RightFirst;
    int RightLast;
};

// Outline runs of the bob box (108, 316)-(132, 340); a row with a single run lists it twice.
const std::vector<TOutlineRows> BobOutline = {
    {{316, 339}, 117, 122, 117, 122},
    {{317, 338}, 114, 116, 123, 125},
    {{318, 337}, 113, 113, 126, 126},
    {{319, 336}, 112, 112, 127, 127},
    {{320, 335}, 111, 111, 128, 128},
    {{321, 334}, 110, 110, 129, 129},
    {{322, 323, 324, 331, 332, 333}, 109, 109, 130, 130},
    {{325, 326, 327, 328, 329, 330}, 108, 108, 131, 131},
};

TEST(EllipseTest, PaintsTheBobBoxRowByRow) {
    // A QRect built from two corner points is inclusive, giving columns 108..131 and rows 316..339
    // (24 by 24), while Ellipse takes an exclusive right and bottom of 132 and 340.
    constexpr QRect BobBox(QPoint(108, 316), QPoint(131, 339));
    QImage image = GreyImage(300, 656);
    TCanvas canvas(image);
    canvas.SetPenColor(Black);
    canvas.SetBrushColor(BobFill);
    canvas.Ellipse(108, 316, 132, 340);

    // Maps each row to its entry; 2 + 2 + 2 + 2 + 2 + 2 + 6 + 6 = 24 rows, so the size check below
    // fails if any row is missing or listed twice.
    std::map<int, const TOutlineRows*> byRow;
    for (const TOutlineRows& entry : BobOutline)
        for (const int row : entry.Rows) byRow[row] = &entry;
    ASSERT_EQ(int(byRow.size()), BobBox.height());

    QImage expected = GreyImage(image.width(), image.height());
    for (const auto& [row, runs] : byRow) {
        for (int x = 0; x < expected.width(); ++x) {
            // Pixels inside either run get the pen colour and pixels strictly between the runs get
            // the brush; the rest stay grey. In row 316 both runs are 117..122, so nothing lies
            // between them and no fill is painted.
            const bool outline = (x >= runs->LeftFirst && x <= runs->LeftLast) ||
                                 (x >= runs->RightFirst && x <= runs->RightLast);
            if (outline)
                expected.setPixel(x, row, Black);
            else if (x > runs->LeftLast && x < runs->RightFirst)
                expected.setPixel(x, row, BobFill);
        }
    }
    EXPECT_EQ(Mismatches(image, expected), "");

    // Outline count from the table: 6 + 6 in rows 316 and 339, 12 in rows 317 and 338, 2 in each
    // of the 20 remaining rows, giving 64.
    int outlinePixels = 0;
    // The union of all painted pixels must be exactly the box, so nothing is drawn outside it.
    QRect bounds;
    for (const auto& [x, y] : Painted(image)) {
        outlinePixels += PixelAt(image, x, y) == Black;
        bounds |= QRect(x, y, 1, 1);
    }
    EXPECT_EQ(outlinePixels, 64);
    EXPECT_EQ(bounds, BobBox);
}

// The outline points of a box by the integer midpoint rule, each mirrored into the four
// quadrants, and the inside of every row: strictly between its left and its right outline run.
QImage MidpointEllipse(QSize size, QRect box, QRgb outline, QRgb inside) {
    // a and c are the box's extents in pixel steps. dx, dy and err are the scaled increments and
    // error of the integer walk, which starts at the right end of the middle row (x = a, y = h /
    // 2) and covers one quadrant until x drops below w / 2.
    const std::int64_t w = box.width();
    const std::int64_t h = box.height();
    const std::int64_t a = w - 1;
    const std::int64_t c = h - 1;
    // 1 + c % 2 and the c % 2 term adjust the start of the walk by whether the height is even,
    // since c % 2 is 1 only when h is even.
    std::int64_t dx = 4 * c * c * (1 - a);
    std::int64_t dy = 4 * a * a * (1 + c % 2);
    std::int64_t err = dx + dy + a * a * (c % 2);
    std::int64_t x = a;
    std::int64_t y = h / 2;
    // Sets, so points produced twice by mirroring the middle row or column collapse into one.
    std::map<int, std::set<int>> columnsByRow;
    // The guard turns a walk that never reaches x < w / 2 into a reported failure instead of a
    // hang.
    for (int guard = 0; x >= w / 2; ++guard) {
        if (guard > 4 * (w + h)) {
            ADD_FAILURE() << "midpoint walk does not end for " << w << " x " << h;
            break;
        }
        // e2 is taken before either update, so both tests use the same error; when both hold, the
        // walk steps diagonally.
        const std::int64_t e2 = 2 * err;
        // Each walk point is mirrored into four: column left + x and left + w - 1 - x, row top + y
        // and top + h - 1 - y.
        for (const std::int64_t px : {box.left() + x, box.left() + w - 1 - x})
            for (const std::int64_t py : {box.top() + y, box.top() + h - 1 - y})
                columnsByRow[int(py)].insert(int(px));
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

    QImage image = GreyImage(size.width(), size.height());
    const QRect area(QPoint(0, 0), size);
    // Writes only inside the image, so boxes that are partly outside still give a comparable
    // picture.
    const auto paint = [&](int px, int py, QRgb colour) {
        if (area.contains(px, py)) image.setPixel(px, py, colour);
    };
    for (const auto& [row, columns] : columnsByRow) {
        // Extends the run starting at the leftmost column while its columns stay contiguous; the
        // same is done from the right. Example: columns {108, 131} give a fill of 109..130; a
        // single run {117..122} gives leftRunEnd 122 and rightRunStart 117, so the fill loop is
        // empty.
        int leftRunEnd = *columns.begin();
        while (columns.count(leftRunEnd + 1) != 0) ++leftRunEnd;
        int rightRunStart = *columns.rbegin();
        while (columns.count(rightRunStart - 1) != 0) --rightRunStart;
        for (int px = leftRunEnd + 1; px < rightRunStart; ++px) paint(px, row, inside);
        // The outline is painted after the inside, so it wins wherever the two would overlap.
        for (const int px : columns) paint(px, row, outline);
    }
    return image;
}

// Every box up to 40 x 40, on one canvas in two orders (so that consecutive boxes share their
// width, then their height), at places that leave some boxes partly outside the image.
TEST(EllipseTest, FollowsTheMidpointRuleForEveryBoxUpTo40) {
    // Every width and height from 1 to 40, giving 1600 boxes in each of the two orders.
    constexpr int Largest = 40;
    const QSize size(Largest + 4, Largest + 4);
    QImage image = GreyImage(size.width(), size.height());
    TCanvas canvas(image);
    canvas.SetPenColor(Black);
    canvas.SetBrushColor(BobFill);
    for (const bool widthFirst : {true, false}) {
        for (int outer = 1; outer <= Largest; ++outer) {
            for (int inner = 1; inner <= Largest; ++inner) {
                const int w = widthFirst ? outer : inner;
                const int h = widthFirst ? inner : outer;
                // Left is (7w + 3h) % 11 - 5, in -5..5, and top is (5w + h) % 9 - 4, in -4..4. So
                // some boxes cross the top-left edges, and a 40-wide box starting at 5 reaches
                // past the 44-pixel image. Example: w = h = 1 gives left 5, top 2.
                const QRect box((7 * w + 3 * h) % 11 - 5, (5 * w + h) % 9 - 4, w, h);
                // The same canvas draws every box, so any state it keeps between calls is
                // exercised; only the image is reset.
                image.fill(Grey);
                // Right and bottom passed as left + w and top + h, one past the box.
                canvas.Ellipse(box.left(), box.top(), box.left() + w, box.top() + h);
                ASSERT_EQ(Mismatches(image, MidpointEllipse(size, box, Black, BobFill)), "")
                    << "box " << w << " x " << h << " at " << box.left() << "," << box.top();
            }
        }
    }
}

// Flat and tall boxes, where the midpoint walk ends with few steps in one direction.
TEST(EllipseTest, FollowsTheMidpointRuleForFlatAndTallBoxes) {
    // Extreme aspect ratios, including widths and heights of 1 to 3 and near-square boxes one
    // pixel apart.
    constexpr std::array<std::pair<int, int>, 12> Sizes = {{{200, 1},
                                                            {200, 2},
                                                            {200, 3},
                                                            {1, 200},
                                                            {2, 200},
                                                            {3, 200},
                                                            {150, 7},
                                                            {7, 150},
                                                            {300, 41},
                                                            {41, 300},
                                                            {301, 300},
                                                            {120, 119}}};
    const QSize size(320, 320);
    QImage image = GreyImage(size.width(), size.height());
    TCanvas canvas(image);
    canvas.SetPenColor(Black);
    canvas.SetBrushColor(BobFill);
    for (const auto& [w, h] : Sizes) {
        // Every box starts at (5, 6); the largest, 301 x 300, ends at column 305 and row 305,
        // inside the 320 x 320 image.
        const QRect box(5, 6, w, h);
        image.fill(Grey);
        canvas.Ellipse(box.left(), box.top(), box.left() + w, box.top() + h);
        EXPECT_EQ(Mismatches(image, MidpointEllipse(size, box, Black, BobFill)), "")
            << "box " << w << " x " << h;
    }
}

TEST(EllipseTest, BoxesWithoutWidthOrHeightPaintNothing) {
    // (left, top, right, bottom)
    constexpr std::array<std::array<int, 4>, 4> Boxes = {
        {{10, 10, 10, 20}, {10, 10, 20, 10}, {20, 20, 10, 30}, {20, 20, 30, 5}}};
    // The four boxes: zero width, zero height, right left of left, and bottom above top. Each must
    // write no pixel and report no damage.
    for (const auto& [left, top, right, bottom] : Boxes) {
        QImage image = GreyImage(40, 40);
        TCanvas canvas(image);
        canvas.Ellipse(left, top, right, bottom);
        EXPECT_TRUE(Painted(image).empty()) << left << "," << top << "," << right << "," << bottom;
        EXPECT_TRUE(canvas.Damage().IsEmpty());
    }
}

// ---------------------------------------------------------------------------------------------
// Lines of width 0 and 1

struct TThinLineCase {
    QPoint From;
    QPoint To;
    // The exact set of pixels the line must paint.
    TPixelSet Pixels;
};

// Produces the test names through PrintToStringParamName; names may hold only letters, digits and
// underscores, so these coordinates are all non-negative.
void PrintTo(const TThinLineCase& c, std::ostream* out) {
    *out << "From" << c.From.x() << "_" << c.From.y() << "_To" << c.To.x() << "_" << c.To.y();
}

class ThinLineTest : public testing::TestWithParam<TThinLineCase> {};

// All cases fit in the 16 x 16 image, so no clipping is involved.
TEST_P(ThinLineTest, PaintsExactlyTheseFromTheStartUpToTheEnd) {
    const TThinLineCase& c = GetParam();
    QImage image = GreyImage(16, 16);
    TCanvas canvas(image);
    canvas.SetPenColor(Ink);
    Line(canvas, c.From, c.To);
    EXPECT_EQ(Painted(image), c.Pixels);
}

INSTANTIATE_TEST_SUITE_P(
    HandCounted, ThinLineTest,
    testing::Values(
        // Ties in the first octant keep the minor axis; the reverse line steps at once.
        TThinLineCase{{0, 0}, {4, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        TThinLineCase{{4, 2}, {0, 0}, {{4, 2}, {3, 1}, {2, 1}, {1, 0}}},
        TThinLineCase{{3, 3}, {5, 7}, {{3, 3}, {3, 4}, {4, 5}, {4, 6}}},
        TThinLineCase{{5, 7}, {3, 3}, {{5, 7}, {4, 6}, {4, 5}, {3, 4}}},
        TThinLineCase{{2, 9}, {6, 5}, {{2, 9}, {3, 8}, {4, 7}, {5, 6}}},
        // Vertical and horizontal lines: the half-open span, in either direction.
        TThinLineCase{{5, 2}, {5, 7}, {{5, 2}, {5, 3}, {5, 4}, {5, 5}, {5, 6}}},
        TThinLineCase{{5, 7}, {5, 2}, {{5, 3}, {5, 4}, {5, 5}, {5, 6}, {5, 7}}},
        TThinLineCase{{2, 5}, {7, 5}, {{2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 5}}},
        TThinLineCase{{7, 5}, {2, 5}, {{3, 5}, {4, 5}, {5, 5}, {6, 5}, {7, 5}}},
        TThinLineCase{{9, 9}, {9, 10}, {{9, 9}}}, TThinLineCase{{9, 10}, {9, 9}, {{9, 10}}},
        TThinLineCase{{9, 9}, {10, 9}, {{9, 9}}}, TThinLineCase{{10, 9}, {9, 9}, {{10, 9}}},
        // Zero length.
        TThinLineCase{{6, 6}, {6, 6}, {}}, TThinLineCase{{0, 0}, {0, 0}, {}}),
    testing::PrintToStringParamName());

// Bresenham's tie bias per octant makes a line and its reverse agree on every inner pixel.
TEST(ThinLinePropertyTest, ReverseLinePaintsTheSameInnerPixels) {
    // Coordinates are drawn from 0..47, so every line lies fully inside the image.
    constexpr int Size = 48;
    constexpr int Lines = 6000;
    // Each of the eight octants must get at least this many of the 6000 random lines, so every tie
    // rule is exercised.
    constexpr int LeastPerOctant = 300;
    std::mt19937 random(Seed);
    std::uniform_int_distribution<int> coordinate(0, Size - 1);
    // Indexed by octant 1..8; slot 0 is unused.
    std::array<int, 9> perOctant{};
    TForwardAndBackward lines(Size);

    for (int i = 0; i < Lines; ++i) {
        const QPoint a(coordinate(random), coordinate(random));
        const QPoint b(coordinate(random), coordinate(random));
        if (a == b) continue;
        const QPoint delta = b - a;
        // Lines with a zero component are drawn but not counted, since they belong to no octant.
        if (delta.x() != 0 && delta.y() != 0) ++perOctant[std::size_t(Octant(delta))];

        lines.Draw(a, b, 1);
        TPixelSet there = Painted(lines.Forward);
        TPixelSet back = Painted(lines.Backward);
        // A width-1 line writes one pixel per step of its major axis, start included and end
        // excluded. Example: (0,0)->(4,2) writes 4.
        const int major = std::max(std::abs(delta.x()), std::abs(delta.y()));
        ASSERT_EQ(int(there.size()), major) << Describe(a, b);
        ASSERT_EQ(there.count({a.x(), a.y()}), 1u) << Describe(a, b);
        ASSERT_EQ(there.count({b.x(), b.y()}), 0u) << Describe(a, b);
        // The forward line lacks b and the backward line lacks a; removing each line's own start
        // leaves only the inner pixels, which must match.
        there.erase({a.x(), a.y()});
        back.erase({b.x(), b.y()});
        ASSERT_EQ(there, back) << Describe(a, b);
    }
    // Confirms the random sample reached every octant often enough for the property to mean
    // something.
    for (int octant = 1; octant <= 8; ++octant)
        EXPECT_GE(perOctant[std::size_t(octant)], LeastPerOctant) << "octant " << octant;
}

TEST(ThinLinePropertyTest, WidthZeroPaintsLikeWidthOne) {
    constexpr int Size = 64;
    // Coordinates reach 10 past each edge, so many lines are clipped.
    std::mt19937 random(Seed + 1);
    std::uniform_int_distribution<int> coordinate(-10, Size + 10);
    QImage zero = GreyImage(Size, Size);
    QImage one = GreyImage(Size, Size);
    TCanvas zeroCanvas(zero);
    TCanvas oneCanvas(one);
    zeroCanvas.SetPenWidth(0);
    oneCanvas.SetPenWidth(1);
    // Unlike a negative width, zero is stored as given.
    ASSERT_EQ(zeroCanvas.PenWidth(), 0);
    for (int i = 0; i < 300; ++i) {
        const QPoint a(coordinate(random), coordinate(random));
        // Every fifth line is horizontal, a case that has its own path in the cases above.
        const QPoint b(coordinate(random), i % 5 == 0 ? a.y() : coordinate(random));
        // Alternating colours mean that where lines overlap, the last one drawn must win on both
        // canvases.
        zeroCanvas.SetPenColor(i % 2 ? Ink : OtherInk);
        oneCanvas.SetPenColor(i % 2 ? Ink : OtherInk);
        Line(zeroCanvas, a, b);
        Line(oneCanvas, a, b);
    }
    // Guards against the comparison passing because almost nothing was drawn.
    EXPECT_GT(Painted(one).size(), 1000u);
    EXPECT_EQ(Mismatches(zero, one), "");
}

struct TNegativeWidthCase {
    // A negative width set after Width; the test expects it to be ignored.
    int Width;
    int Negative;
};

void PrintTo(const TNegativeWidthCase& c, std::ostream* out) {
    *out << "Width" << c.Width << "_then" << NamePart(c.Negative);
}

class NegativeWidthTest : public testing::TestWithParam<TNegativeWidthCase> {};

TEST_P(NegativeWidthTest, LeavesThePreviousWidth) {
    const TNegativeWidthCase& c = GetParam();
    const QPoint from(5, 20);
    const QPoint to(50, 31);
    QImage image = GreyImage(64, 48);
    TCanvas canvas(image);
    canvas.SetPenColor(Ink);
    canvas.SetPenWidth(c.Width);
    canvas.SetPenWidth(c.Negative);
    // The negative call must leave the earlier width in place, including for the most negative
    // int.
    EXPECT_EQ(canvas.PenWidth(), c.Width);
    Line(canvas, from, to);

    QImage expected = GreyImage(64, 48);
    TCanvas reference(expected);
    reference.SetPenColor(Ink);
    reference.SetPenWidth(c.Width);
    Line(reference, from, to);
    EXPECT_EQ(Mismatches(image, expected), "");
}

INSTANTIATE_TEST_SUITE_P(Widths, NegativeWidthTest,
                         testing::Values(TNegativeWidthCase{1, -1}, TNegativeWidthCase{0, -3},
                                         TNegativeWidthCase{6, -3}, TNegativeWidthCase{2, -100},
                                         TNegativeWidthCase{5, std::numeric_limits<int>::min()}),
                         testing::PrintToStringParamName());

TEST(NegativeWidthTest, OnAFreshCanvasLeavesWidthOne) {
    QImage image = GreyImage(16, 16);
    TCanvas canvas(image);
    canvas.SetPenWidth(-2);
    // A fresh canvas reports width 1, and the negative value does not change it.
    EXPECT_EQ(canvas.PenWidth(), 1);
}

// ---------------------------------------------------------------------------------------------
// Lines of width 2 and more

TEST(WideLineTest, PaintsTheCouplingBandAtRest) {
    constexpr int Width = 6;
    constexpr int FirstRow = 325;
    // Pixel widths of the six cap rows, top to bottom, for a width-6 round cap.
    constexpr std::array<int, Width> CapRowWidths = {2, 4, 6, 6, 4, 2};
    constexpr int LeftCentre = 120;
    constexpr int RightCentre = 180;
    QImage image = GreyImage(300, 656);
    TCanvas canvas(image);
    canvas.SetPenColor(Ink);
    canvas.SetPenWidth(Width);
    // Horizontal line centred on row 328; width 6 covers rows 325..330, that is 328 - 3 to 328 +
    // 2.
    Line(canvas, {LeftCentre, 328}, {RightCentre, 328});

    // Body: columns 120-179 in rows 325-330; each cap's row is centred on the pixel boundary
    // left of its end point.
    QImage expected = GreyImage(image.width(), image.height());
    for (int i = 0; i < Width; ++i) {
        // Half of each cap row reaches past each end. Example: row 327 (i = 2) has width 6 and
        // half 3, giving columns 117..182.
        const int half = CapRowWidths[std::size_t(i)] / 2;
        // min and max keep the body's own columns 120..179 even for a cap row of width 0.
        const int first = std::min(LeftCentre, LeftCentre - half);
        const int last = std::max(RightCentre - 1, RightCentre - 1 + half);
        for (int x = first; x <= last; ++x) expected.setPixel(x, FirstRow + i, Ink);
    }
    EXPECT_EQ(Mismatches(image, expected), "");
    QRect bounds;
    for (const auto& [x, y] : Painted(image)) bounds |= QRect(x, y, 1, 1);
    // The widest cap rows set the overall bounds, 117..182 by 325..330.
    EXPECT_EQ(bounds, QRect(QPoint(117, 325), QPoint(182, 330)));
}

// Whether the centre of pixel (px, py) lies inside or on the rectangle that reaches width / 2
// to either side of the segment a-b: exact, in doubled coordinates relative to a.
bool InsideBody(int px, int py, QPoint a, QPoint b, int width) {
    const std::int64_t dx = b.x() - a.x();
    const std::int64_t dy = b.y() - a.y();
    // Doubling makes the pixel centre px + 0.5 an integer, 2px + 1, taken relative to 2a.
    const std::int64_t x = 2 * std::int64_t{px} + 1 - 2 * a.x();
    const std::int64_t y = 2 * std::int64_t{py} + 1 - 2 * a.y();
    const std::int64_t lengthSquared = dx * dx + dy * dy;
    // Dot product with the direction: the segment covers 0..2 L^2 in doubled units, where L is its
    // length.
    const std::int64_t along = x * dx + y * dy;
    // Cross product, equal to 2 L times the centre's distance from the line, so a half-width of
    // width / 2 means |across| <= width L.
    const std::int64_t across = x * dy - y * dx;
    // Squaring avoids roots, so the decision is exact. Example: a (0,0), b (10,0), width 2, pixel
    // (3,0): X = 7, Y = 1, across = -10, and 100 <= 4 * 100, so it is inside; pixel (3,1) gives
    // across -30 and 900 > 400, so it is outside.
    return along >= 0 && along <= 2 * lengthSquared &&
           across * across <= std::int64_t{width} * width * lengthSquared;
}

// Oracle for a wide line: the exact band from InsideBody plus a round cap at each end. The caps
// come from the canvas's own Ellipse, which the tests above check separately.
QImage BruteForceWideLine(QSize size, QPoint a, QPoint b, int width) {
    QImage image = GreyImage(size.width(), size.height());
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            if (InsideBody(x, y, a, b, width)) image.setPixel(x, y, Ink);
    TCanvas caps(image);
    caps.SetPenColor(Ink);
    caps.SetBrushColor(Ink);
    for (const QPoint end : {a, b}) {
        // The cap box is width x width, centred on the end point rounded down. Example: width 6 at
        // (120, 328) gives 117..122 by 325..330, matching the cap rows of the coupling-band test.
        const int left = end.x() - width / 2;
        const int top = end.y() - width / 2;
        caps.Ellipse(left, top, left + width, top + width);
    }
    return image;
}

struct TWideLineRange {
    const char* Name;
    int ImageSize;
    int Lowest;  // coordinates of the end points lie in Lowest..Highest
    int Highest;
    int Lines;
    // b = 2 * inside - a + jitter puts the segment's midpoint within a few pixels of a random
    // pixel of the image, so far-apart end points still cross it.
    bool ThroughTheImage;  // b mirrors a about a pixel of the image, give or take a few
};

void PrintTo(const TWideLineRange& range, std::ostream* out) {
    *out << range.Name;
}

class WideLineOracleTest : public testing::TestWithParam<TWideLineRange> {};

TEST_P(WideLineOracleTest, PaintsTheBodyAndTheRoundCaps) {
    const TWideLineRange& range = GetParam();
    const QSize size(range.ImageSize, range.ImageSize);
    std::mt19937 random(Seed + 2);
    std::uniform_int_distribution<int> coordinate(range.Lowest, range.Highest);
    // Widths 2..8 only; widths 0 and 1 take the thin-line path.
    std::uniform_int_distribution<int> width(2, 8);
    std::uniform_int_distribution<int> inImage(0, range.ImageSize - 1);
    std::uniform_int_distribution<int> jitter(-5, 5);
    QImage image = GreyImage(size.width(), size.height());
    TCanvas canvas(image);
    canvas.SetPenColor(Ink);
    int painted = 0;
    for (int i = 0; i < range.Lines; ++i) {
        const QPoint a(coordinate(random), coordinate(random));
        QPoint b(coordinate(random), coordinate(random));
        if (range.ThroughTheImage) {
            const QPoint inside(inImage(random), inImage(random));
            b = 2 * inside - a + QPoint(jitter(random), jitter(random));
        }
        // Every fourth line is vertical, horizontal or diagonal.
        if (i % 12 == 1) b.setX(a.x());
        if (i % 12 == 5) b.setY(a.y());
        // Diagonal: both components of b - a equal b.x - a.x.
        if (i % 12 == 9) b = a + QPoint(b.x() - a.x(), b.x() - a.x());
        // A zero-length segment is skipped; this includes a vertical or horizontal case that came
        // out equal to a.
        if (a == b) continue;
        const int w = width(random);

        image.fill(Grey);
        canvas.SetPenWidth(w);
        Line(canvas, a, b);
        // Counts lines that wrote at least one pixel; the check below needs more than a quarter of
        // them, so the oracle comparison is not mostly of empty images.
        painted += !Painted(image).empty();
        ASSERT_EQ(Mismatches(image, BruteForceWideLine(size, a, b, w)), "") << Describe(a, b, w);
    }
    EXPECT_GT(painted, range.Lines / 4);
}

// Small keeps most end points near the 40-pixel image, Medium lets many lie outside it, and
// FarOutside uses end points thousands of pixels away that pass through the image.
INSTANTIATE_TEST_SUITE_P(Ranges, WideLineOracleTest,
                         testing::Values(TWideLineRange{"Small", 40, -4, 44, 3000, false},
                                         TWideLineRange{"Medium", 160, -60, 220, 300, false},
                                         TWideLineRange{"FarOutside", 48, -3000, 3000, 1500, true}),
                         [](const testing::TestParamInfo<TWideLineRange>& info) {
                             return info.param.Name;
                         });

// Long segments whose squared length is n^2 - 1 reach w * L just below the integer w * n, so a
// pixel centre with an across term of exactly w * n lies outside the band by a few 1e-7 of a
// column; with a length of exactly n such a centre lies on the edge and is inside. Both must be
// decided exactly.
struct TEdgeCase {
    QPoint A;
    QPoint B;
    int Width;
    QPoint Pixel;  // the pixel whose centre lies at the edge
    // Whether the pixel centre is expected to lie inside the band.
    bool Inside;
};

void PrintTo(const TEdgeCase& c, std::ostream* out) {
    *out << Describe(c.A, c.B, c.Width) << ", pixel (" << c.Pixel.x() << "," << c.Pixel.y() << ")";
}

std::int64_t SquareRoot(std::int64_t value) {
    // The double estimate can be one off for large values; the two loops correct it to the exact
    // floor square root. Example: 24 gives sqrt 4.89, so 4, and 16 <= 24 < 25 keeps 4.
    auto root = std::int64_t(std::sqrt(double(value)));
    while (root * root > value) --root;
    while ((root + 1) * (root + 1) <= value) ++root;
    return root;
}

// g = gcd(a, b) >= 0 with a p + b q = g.
std::int64_t ExtendedGcd(std::int64_t a, std::int64_t b, std::int64_t& p, std::int64_t& q) {
    // Recursive Euclid; the base case gives a * 1 + 0 * 0 = a. Callers pass non-negative values.
    if (b == 0) {
        p = 1;
        q = 0;
        return a;
    }
    std::int64_t p1 = 0;
    std::int64_t q1 = 0;
    const std::int64_t g = ExtendedGcd(b, a % b, p1, q1);
    // Back-substitution: from b p1 + (a % b) q1 = g, with a % b = a - (a / b) b, follow p = q1 and
    // q = p1 - (a / b) q1. Example: (3, 2) gives g = 1, p = 1, q = -1.
    p = q1;
    q = p1 - (a / b) * q1;
    return g;
}

// Places a segment of the given direction so that the centre of the pixel has the given
// across term (X dy - Y dx in doubled coordinates relative to A) and lies well within the
// segment's length; false if no such place exists near the middle.
bool PlaceEdgeCase(QPoint delta, int width, std::int64_t across, QPoint pixel, TEdgeCase& c) {
    const std::int64_t dx = delta.x();
    const std::int64_t dy = delta.y();
    std::int64_t p = 0;
    std::int64_t q = 0;
    // p |dy| + q |dx| = g; with the signs applied below, x0 dy - y0 dx = across. This needs g to
    // divide across.
    const std::int64_t g = ExtendedGcd(std::abs(dy), std::abs(dx), p, q);
    if (across % g != 0) return false;
    // X dy - Y dx = across, with doubled coordinates X, Y of the pixel centre relative to A.
    const std::int64_t x0 = (dy < 0 ? -p : p) * (across / g);
    const std::int64_t y0 = -(dx < 0 ? -q : q) * (across / g);
    // Adding t times (dx / g, dy / g) to (X, Y) keeps the across term, because stepX dy - stepY dx
    // = 0.
    const std::int64_t stepX = dx / g;
    const std::int64_t stepY = dy / g;
    // Picks t where X is near dx, which is the segment's midpoint in doubled coordinates.
    const std::int64_t middle = (dx - x0) / stepX;
    // Thirteen candidates; a doubled pixel centre needs odd X and Y, and along must lie in the
    // middle three quarters of 0..2 L^2.
    for (std::int64_t t = middle - 6; t <= middle + 6; ++t) {
        const std::int64_t x = x0 + t * stepX;
        const std::int64_t y = y0 + t * stepY;
        const std::int64_t along = x * dx + y * dy;
        const std::int64_t lengthSquared = dx * dx + dy * dy;
        // Well away from the ends, where the caps would cover the pixel.
        if (x % 2 == 0 || y % 2 == 0 || along < lengthSquared / 4 || along > 7 * lengthSquared / 4)
            continue;
        // Inverts X = 2 px + 1 - 2 A.x to place A, so the given pixel sits at the chosen X, Y.
        c.A = QPoint(pixel.x() - int((x - 1) / 2), pixel.y() - int((y - 1) / 2));
        c.B = c.A + delta;
        c.Width = width;
        c.Pixel = pixel;
        return true;
    }
    return false;
}

std::vector<TEdgeCase> EdgeCases(QPoint pixel) {
    // The count of each kind sought: inside (length n) and outside (squared length n^2 - 1).
    constexpr std::size_t WantedOfEachKind = 24;
    std::vector<TEdgeCase> cases;
    std::array<std::size_t, 2> found{};
    // found is indexed by the bool inside; the search stops once both kinds have 24 cases or n
    // reaches 5000.
    for (std::int64_t n = 1500; n < 5000 && std::min(found[0], found[1]) < WantedOfEachKind; ++n) {
        for (const bool inside : {false, true}) {
            if (found[inside] >= WantedOfEachKind) continue;
            // For n^2 - 1 the band reaches w sqrt(n^2 - 1), just under w n, so an across term of w
            // n lies outside; for n^2 it lies exactly on the edge, which counts as inside.
            const std::int64_t lengthSquared = n * n - (inside ? 0 : 1);
            // Steep segments, where the across bound moves slowly from row to row.
            for (std::int64_t dx = 1; dx < n / 2; ++dx) {
                // Keeps only dx for which lengthSquared - dx^2 is a perfect square, so the segment
                // has integer end points; dx < n / 2 makes dy the larger component.
                const std::int64_t dy = SquareRoot(lengthSquared - dx * dx);
                if (dy * dy != lengthSquared - dx * dx) continue;
                const std::size_t k = cases.size();
                // The case count k flips the signs of dx and dy, so the cases spread over the four
                // steep directions.
                const QPoint delta(int(k % 2 ? dx : -dx), int(k % 4 < 2 ? dy : -dy));
                bool placed = false;
                for (int i = 0; i < 7 && !placed; ++i) {
                    // Tries up to seven widths in 2..8, each with across +w n and -w n, until one
                    // placement succeeds.
                    const int width = 2 + int(k + i) % 7;
                    for (const int sign : {1, -1}) {
                        TEdgeCase c{{}, {}, 0, {}, inside};
                        if (!PlaceEdgeCase(delta, width, sign * width * n, pixel, c)) continue;
                        cases.push_back(c);
                        ++found[inside];
                        placed = true;
                        break;
                    }
                }
                // At most one direction per n and kind, so the cases come from different lengths.
                if (placed) break;
            }
        }
    }
    return cases;
}

TEST(WideLineTest, DecidesPixelCentresAtTheEdgeExactly) {
    constexpr int Size = 48;
    const QPoint pixel(Size / 2, Size / 2);
    const std::vector<TEdgeCase> cases = EdgeCases(pixel);
    // 24 outside cases plus 24 inside cases.
    ASSERT_EQ(cases.size(), 48u);
    QImage image = GreyImage(Size, Size);
    TCanvas canvas(image);
    canvas.SetPenColor(Ink);
    int inside = 0;
    for (const TEdgeCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c));
        // First checks the oracle itself classifies the pixel as intended, so a disagreement below
        // points at the canvas.
        ASSERT_EQ(InsideBody(pixel.x(), pixel.y(), c.A, c.B, c.Width), c.Inside);
        inside += c.Inside;
        image.fill(Grey);
        canvas.SetPenWidth(c.Width);
        Line(canvas, c.A, c.B);
        // The end points lie more than a thousand pixels away, so the canvas must clip and still
        // decide this centre exactly.
        EXPECT_EQ(PixelAt(image, pixel.x(), pixel.y()) == Ink, c.Inside);
        EXPECT_EQ(Mismatches(image, BruteForceWideLine(image.size(), c.A, c.B, c.Width)), "");
    }
    EXPECT_EQ(inside, 24);
}

TEST(WideLinePropertyTest, ReverseLinePaintsTheSamePixels) {
    constexpr int Size = 200;
    std::mt19937 random(Seed + 3);
    std::uniform_int_distribution<int> coordinate(-40, Size + 40);
    std::uniform_int_distribution<int> width(2, 12);
    TForwardAndBackward lines(Size);
    for (int i = 0; i < 400; ++i) {
        const QPoint a(coordinate(random), coordinate(random));
        const QPoint b(coordinate(random), coordinate(random));
        const int w = width(random);
        // Unlike thin lines, a wide line and its reverse must write exactly the same pixels, end
        // points included.
        lines.Draw(a, b, w);
        ASSERT_EQ(Mismatches(lines.Forward, lines.Backward), "") << Describe(a, b, w);
    }
}

// ---------------------------------------------------------------------------------------------
// Clipping

struct TClipCase {
    const char* Name;
    QRect Extent;                                // holds every pixel the primitive can paint
    std::function<void(TCanvas&, QPoint)> Draw;  // draws the primitive moved by the offset
};

std::function<void(TCanvas&, QPoint)> LineCase(QPoint from, QPoint to, int width) {
    return [=](TCanvas& canvas, QPoint offset) {
        canvas.SetPenColor(Ink);
        canvas.SetPenWidth(width);
        Line(canvas, from + offset, to + offset);
    };
}

QRect LineExtent(QPoint from, QPoint to, int width) {
    // Pads the end-point rectangle by the full width on every side, more than the width / 2 reach
    // of body and caps.
    return QRect(from, to).normalized().adjusted(-width, -width, width, width);
}

std::function<void(TCanvas&, QPoint)> EllipseCase(QRect box) {
    return [=](TCanvas& canvas, QPoint offset) {
        canvas.SetPenColor(Black);
        canvas.SetBrushColor(BobFill);
        const QRect moved = box.translated(offset);
        // Right and bottom passed as one past the box, matching the Ellipse convention used above.
        canvas.Ellipse(moved.left(), moved.top(), moved.left() + moved.width(),
                       moved.top() + moved.height());
    };
}

QImage Checkerboard(int width, int height) {
    // Red and green follow the column and row and blue alternates between 0 and 255. Blue is never
    // 128, so no pixel equals Grey and a misplaced copy shows.
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, qRgb(x % 251, y % 241, (x + y) % 2 * 255));
    return picture;
}

std::vector<TClipCase> ClipCases() {
    const QPoint a(-1970, -980);  // a and b pass through (30, 20)
    const QPoint b(2030, 1020);
    // c and d also have (30, 20) as their midpoint.
    const QPoint c(-470, -1980);
    const QPoint d(530, 2020);
    const QImage picture = Checkerboard(300, 200);
    // Among these, ThinSteepReverse uses width 0; the lines at column -1 or 64 and row -1 or 48
    // lie just outside the 64 x 48 window and must write nothing there.
    return {
        {"ThinShallow", LineExtent(a, b, 1), LineCase(a, b, 1)},
        {"ThinShallowReverse", LineExtent(a, b, 1), LineCase(b, a, 1)},
        {"ThinSteep", LineExtent(c, d, 1), LineCase(c, d, 1)},
        {"ThinSteepReverse", LineExtent(c, d, 1), LineCase(d, c, 0)},
        {"ThinLeavingTheWindow", LineExtent({20, 20}, {-2000, 1300}, 1),
         LineCase({20, 20}, {-2000, 1300}, 1)},
        {"ThinEnteringTheWindow", LineExtent({2500, -1500}, {40, 30}, 1),
         LineCase({2500, -1500}, {40, 30}, 1)},
        {"ThinMissingTheWindow", LineExtent({-2000, 60}, {2000, 90}, 1),
         LineCase({-2000, 60}, {2000, 90}, 1)},
        {"Vertical", LineExtent({17, -3000}, {17, 3000}, 1), LineCase({17, -3000}, {17, 3000}, 1)},
        {"VerticalUp", LineExtent({17, 3000}, {17, -3000}, 1),
         LineCase({17, 3000}, {17, -3000}, 1)},
        {"Horizontal", LineExtent({-3000, 33}, {3000, 33}, 1),
         LineCase({-3000, 33}, {3000, 33}, 1)},
        {"HorizontalLeft", LineExtent({3000, 33}, {-3000, 33}, 1),
         LineCase({3000, 33}, {-3000, 33}, 1)},
        {"VerticalLeftOfTheWindow", LineExtent({-1, -3000}, {-1, 3000}, 1),
         LineCase({-1, -3000}, {-1, 3000}, 1)},
        {"VerticalRightOfTheWindow", LineExtent({64, 3000}, {64, -3000}, 1),
         LineCase({64, 3000}, {64, -3000}, 1)},
        {"HorizontalAboveTheWindow", LineExtent({-3000, -1}, {3000, -1}, 1),
         LineCase({-3000, -1}, {3000, -1}, 1)},
        {"HorizontalBelowTheWindow", LineExtent({3000, 48}, {-3000, 48}, 1),
         LineCase({3000, 48}, {-3000, 48}, 1)},
        {"WideShallow", LineExtent(a, b, 7), LineCase(a, b, 7)},
        {"WideSteep", LineExtent(d, c, 2), LineCase(d, c, 2)},
        {"WideVertical", LineExtent({-2, 2500}, {-2, -2500}, 6),
         LineCase({-2, 2500}, {-2, -2500}, 6)},
        {"WideEndingInTheWindow", LineExtent({-1500, -2200}, {10, 10}, 8),
         LineCase({-1500, -2200}, {10, 10}, 8)},
        {"EllipseEdgeCrossingTheWindow", QRect(-1960, -976, 2000, 2000),
         EllipseCase(QRect(-1960, -976, 2000, 2000))},
        {"EllipseTopCrossingTheWindow", QRect(-900, 40, 1800, 1500),
         EllipseCase(QRect(-900, 40, 1800, 1500))},
        {"EllipseAroundTheWindow", QRect(-1500, -1500, 3100, 3100),
         EllipseCase(QRect(-1500, -1500, 3100, 3100))},
        {"EllipseFarAway", QRect(-2500, -2400, 200, 300),
         EllipseCase(QRect(-2500, -2400, 200, 300))},
        {"PictureOverTheCorner", QRect(-260, -170, 300, 200),
         [picture](TCanvas& canvas, QPoint offset) {
             // Places the 300 x 200 picture at (-260, -170), so only its 40 x 30 bottom-right
             // corner falls in the window.
             canvas.Draw(picture, offset.x() - 260, offset.y() - 170);
         }},
        {"PixelsAroundTheWindow", QRect(-3000, -2000, 6000, 4000),
         [](TCanvas& canvas, QPoint offset) {
             // Only (0, 0) and (63, 47) lie inside the 64 x 48 window; the rest sit just or far
             // outside it.
             for (const QPoint p :
                  {QPoint(-3000, 10), QPoint(10, -2000), QPoint(2999, 47), QPoint(63, 1999),
                   QPoint(-1, -1), QPoint(64, 48), QPoint(0, 0), QPoint(63, 47)})
                 canvas.SetPixel(p.x() + offset.x(), p.y() + offset.y(), Ink);
         }},
    };
}

// A primitive drawn on a small image paints exactly the part of it that the same primitive,
// drawn whole on a large image, paints inside the small image's window.
TEST(ClippingTest, FarPrimitivesPaintTheirPartInsideTheImage) {
    const QRect window(0, 0, 64, 48);
    for (const TClipCase& c : ClipCases()) {
        SCOPED_TRACE(c.Name);
        // The large image holds the whole primitive plus the window, with a 2-pixel margin.
        const QRect whole = (c.Extent | window).adjusted(-2, -2, 2, 2);
        // Shifting by -whole.topLeft() moves the union's top-left corner to (0, 0) in the large
        // image.
        const QPoint offset = -whole.topLeft();
        QImage large = GreyImage(whole.width(), whole.height());
        {
            TCanvas canvas(large);
            c.Draw(canvas, offset);
        }
        QImage small = GreyImage(window.width(), window.height());
        TCanvas canvas(small);
        c.Draw(canvas, QPoint(0, 0));
        // The window's part of the large image, moved by the same offset, must match the clipped
        // drawing pixel for pixel.
        EXPECT_EQ(Mismatches(small, large.copy(window.translated(offset))), "");
    }
}

// ---------------------------------------------------------------------------------------------
// Damage tracking

struct TDamageCase {
    const char* Name;
    std::function<void(TCanvas&)> Draw;
};

// NothingInside draws only outside the 120 x 90 image, so its damage must stay empty;
// SeparatePiecesInOneRow writes row 40 at columns 3, 30..39 and 90.
std::vector<TDamageCase> DamageCases() {
    return {
        {"Ellipse",
         [](TCanvas& canvas) {
             canvas.SetPenColor(Black);
             canvas.SetBrushColor(BobFill);
             canvas.Ellipse(20, 10, 44, 34);
         }},
        {"ThinLines",
         [](TCanvas& canvas) {
             canvas.SetPenColor(Ink);
             Line(canvas, {5, 80}, {110, 3});
             Line(canvas, {100, 85}, {10, 60});
             Line(canvas, {60, 0}, {60, 89});
         }},
        {"WideLinesOverTheEdge",
         [](TCanvas& canvas) {
             canvas.SetPenColor(Ink);
             canvas.SetPenWidth(6);
             Line(canvas, {-10, 30}, {140, 70});
             canvas.SetPenWidth(3);
             Line(canvas, {50, -5}, {55, 100});
         }},
        {"SeparatePiecesInOneRow",
         [](TCanvas& canvas) {
             canvas.SetPixel(3, 40, Ink);
             canvas.SetPixel(90, 40, OtherInk);
             canvas.SetPenColor(Black);
             canvas.SetBrushColor(BobFill);
             canvas.Ellipse(30, 35, 40, 45);
         }},
        {"NothingInside",
         [](TCanvas& canvas) {
             canvas.SetPixel(-1, 5, Ink);
             canvas.SetPixel(5, 90, Ink);
             canvas.SetPenColor(Ink);
             Line(canvas, {-500, -20}, {500, -3});
             canvas.Ellipse(200, 0, 230, 30);
         }},
        {"Mixed",
         [](TCanvas& canvas) {
             canvas.SetPenColor(Black);
             canvas.SetBrushColor(BobFill);
             canvas.Ellipse(100, 70, 124, 94);
             canvas.SetPenColor(OtherInk);
             canvas.SetPenWidth(5);
             Line(canvas, {112, 82}, {20, 15});
             canvas.SetPenWidth(1);
             canvas.SetPenColor(Ink);
             Line(canvas, {0, 0}, {119, 89});
             canvas.Draw(Checkerboard(10, 7), 70, 5);
         }},
    };
}

// The damage is checked per row as one span from the first to the last written column; gaps inside
// a row, as in row 40 of SeparatePiecesInOneRow, still lie inside the span.
TEST(DamageTest, SpansCoverExactlyTheWrittenPixels) {
    const QImage background = GreyImage(120, 90);
    for (const TDamageCase& c : DamageCases()) {
        SCOPED_TRACE(c.Name);
        // copy() gives each case its own pixels, so the shared background stays grey.
        QImage image = background.copy();
        TCanvas canvas(image);
        EXPECT_TRUE(canvas.Damage().IsEmpty());
        c.Draw(canvas);

        // Every colour drawn differs from the grey, so the written pixels are those that changed.
        std::vector<TRowSpan> changed(std::size_t(image.height()));
        QRect bounds;
        for (const auto& [x, y] : Painted(image)) {
            TRowSpan& span = changed[std::size_t(y)];
            // A default-built TRowSpan reports empty; the first pixel of a row starts its span and
            // later ones widen it.
            span = span.IsEmpty() ? TRowSpan{x, x}
                                  : TRowSpan{std::min(span.First, x), std::max(span.Last, x)};
            bounds |= QRect(x, y, 1, 1);
        }
        const TDamage& damage = canvas.Damage();
        // Damage must be empty exactly when nothing was written, and its bounds must be the tight
        // box around the written pixels.
        EXPECT_EQ(damage.IsEmpty(), bounds.isEmpty());
        EXPECT_EQ(damage.Bounds(), bounds);
        for (int y = 0; y < image.height(); ++y) {
            const TRowSpan& span = damage.Row(y);
            const TRowSpan& want = changed[std::size_t(y)];
            EXPECT_EQ(span.IsEmpty(), want.IsEmpty()) << "row " << y;
            if (!span.IsEmpty() && !want.IsEmpty()) {
                EXPECT_EQ(span.First, want.First) << "row " << y;
                EXPECT_EQ(span.Last, want.Last) << "row " << y;
            }
        }
    }
}

TEST(DamageTest, RestoreBringsBackTheBackground) {
    // A checkerboard background, so restoring a pixel from the wrong place shows up.
    const QImage background = Checkerboard(120, 90);
    QImage image = background.copy();
    TCanvas canvas(image);
    // The cases drawn one after another, each followed by a restore, then all of them at once.
    for (const TDamageCase& c : DamageCases()) {
        SCOPED_TRACE(c.Name);
        c.Draw(canvas);
        // Restore must put every damaged pixel back from background and clear the damage, so the
        // next case starts with no leftover spans.
        canvas.Restore(background);
        EXPECT_EQ(Mismatches(image, background), "");
        EXPECT_TRUE(canvas.Damage().IsEmpty());
    }
    for (const TDamageCase& c : DamageCases()) c.Draw(canvas);
    // Makes sure the combined drawing changed something, so the final restore has work to do.
    ASSERT_NE(Mismatches(image, background), "");
    canvas.Restore(background);
    EXPECT_EQ(Mismatches(image, background), "");
    EXPECT_TRUE(canvas.Damage().IsEmpty());
}

}  // namespace
