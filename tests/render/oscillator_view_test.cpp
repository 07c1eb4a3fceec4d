#include "oscillator_view.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPoint>
#include <QRect>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "image_test_support.h"
#include "pendulum_model.h"
#include "pictures.h"
#include "test_names.h"

namespace {

constexpr QRgb ViewGrey = qRgb(128, 128, 128);
constexpr QRgb RestLineGrey = qRgb(172, 172, 172);
constexpr QRect WholeView(0, 0, ViewWidth, ViewHeight);
constexpr unsigned Seed = 20240611;
constexpr bool WiderThanDouble =
    std::numeric_limits<Extended>::digits > std::numeric_limits<double>::digits;

// The columns, below ViewWidth, in which one row of two images differs; empty if none.
TRowSpan RowDifference(const QImage& a, const QImage& b, int y) {
    const QRgb* rowA = PixelRow(a, y);
    const QRgb* rowB = PixelRow(b, y);
    if (std::memcmp(rowA, rowB, sizeof(QRgb) * ViewWidth) == 0) return {};
    TRowSpan span{0, ViewWidth - 1};
    while (rowA[span.First] == rowB[span.First]) ++span.First;
    while (rowA[span.Last] == rowB[span.Last]) --span.Last;
    return span;
}

// The smallest rectangle of the view that holds every pixel in which the images differ.
QRect DifferenceBounds(const QImage& a, const QImage& b) {
    QRect bounds;
    for (int y = 0; y < ViewHeight; ++y) {
        const TRowSpan span = RowDifference(a, b, y);
        if (!span.IsEmpty()) bounds |= QRect(QPoint(span.First, y), QPoint(span.Last, y));
    }
    return bounds;
}

// Empty when the shown views (the left ViewWidth columns) agree.
std::string ViewMismatches(const QImage& actual, const QImage& expected) {
    return Mismatches(actual, expected, WholeView);
}

int CountColour(const QImage& image, QRgb colour) {
    int count = 0;
    for (int y = 0; y < ViewHeight; ++y)
        for (int x = 0; x < ViewWidth; ++x) count += PixelAt(image, x, y) == colour;
    return count;
}

// Bob centre row: nearest integer, halves to even (the default rounding mode).
int CentreRow(Extended x) {
    return int(std::nearbyint(x * ViewPixelsPerUnit + RestRow));
}

void Ellipse(TCanvas& canvas, QRect box) {
    canvas.Ellipse(box.left(), box.top(), box.left() + box.width(), box.top() + box.height());
}

void Line(TCanvas& canvas, int x0, int y0, int x1, int y1) {
    canvas.MoveTo(x0, y0);
    canvas.LineTo(x1, y1);
}

// The view composed from canvas primitives with an explicit band width, on an image that
// reaches Margin rows above and below the view so that nothing needs to be clipped; the result
// is cut back to the view.
QImage ReferenceView(const QImage& background, Extended x1, Extended x2, bool couplingOn,
                     int bandWidth, int margin = 0) {
    QImage tall(ViewWidth, ViewHeight + 2 * margin, QImage::Format_RGB32);
    tall.fill(ViewGrey);
    {
        TCanvas canvas(tall);
        canvas.Draw(background, 0, margin);
        const int y1 = CentreRow(x1) + margin;
        const int y2 = CentreRow(x2) + margin;
        const int rest = RestRow + margin;
        canvas.SetPenColor(BobOutlineColour);
        canvas.SetBrushColor(BobFillColour);
        const QSize bob(2 * BobRadius, 2 * BobRadius);
        Ellipse(canvas, QRect(QPoint(Pendulum1Column - BobRadius, y1 - BobRadius), bob));
        Ellipse(canvas, QRect(QPoint(Pendulum2Column - BobRadius, y2 - BobRadius), bob));
        if (couplingOn) {
            canvas.SetPenColor(BandColour);
            canvas.SetPenWidth(bandWidth);
            Line(canvas, Pendulum1Column, y1, Pendulum2Column, y2);
        }
        canvas.SetPenColor(DisplacementLineColour);
        canvas.SetPenWidth(1);
        Line(canvas, Pendulum1Column, rest, Pendulum1Column, y1);
        Line(canvas, Pendulum2Column, rest, Pendulum2Column, y2);
    }
    return tall.copy(0, margin, ViewWidth, ViewHeight);
}

class OscillatorViewTest : public testing::Test {
protected:
    TFrameUpdate Draw(Extended x1, Extended x2, bool couplingOn = true) {
        return DrawFrame(Frame, Plot, {x1, x2, couplingOn, 0});
    }

    const QImage Background = ViewBackgroundPicture().convertToFormat(QImage::Format_RGB32);
    TFrameBitmap Frame{Background};
    TDisplacementPlot Plot{PlotBackgroundPicture()};
};

TEST_F(OscillatorViewTest, BackgroundIsGreyWithTheRestLine) {
    ASSERT_EQ(Background.width(), ViewWidth);
    ASSERT_EQ(Background.height(), ViewHeight);
    for (int y = 0; y < ViewHeight; ++y) {
        for (int x = 0; x < ViewWidth; ++x) {
            const QRgb expected = y == RestRow && x >= 1 ? RestLineGrey : ViewGrey;
            ASSERT_EQ(PixelAt(Background, x, y), expected) << x << "," << y;
        }
    }
    EXPECT_EQ(Frame.Image().width(), FrameWidth);
    EXPECT_EQ(Frame.Image().height(), FrameHeight);
    EXPECT_EQ(ViewMismatches(Frame.Image(), Background), "");
}

TEST_F(OscillatorViewTest, ResetStateShowsBothBobsOnTheRestLineUnderTheBand) {
    const TFrameUpdate update = Draw(0, 0);

    // The band of width 6 from (120, 328) to (180, 328), by row: the body spans columns
    // 120-179, the caps add 2, 4, 6, 6, 4, 2 columns around each end.
    struct TBandRow {
        int Row;
        int First;
        int Last;
    };
    constexpr TBandRow Band[] = {{325, 119, 180}, {326, 118, 181}, {327, 117, 182},
                                 {328, 117, 182}, {329, 118, 181}, {330, 119, 180}};
    QImage expected = Background.copy();
    {
        TCanvas canvas(expected);
        canvas.SetPenColor(BobOutlineColour);
        canvas.SetBrushColor(BobFillColour);
        canvas.Ellipse(108, 316, 132, 340);
        canvas.Ellipse(168, 316, 192, 340);
    }
    for (const TBandRow& band : Band)
        for (int x = band.First; x <= band.Last; ++x) expected.setPixel(x, band.Row, BandColour);
    EXPECT_EQ(ViewMismatches(Frame.Image(), expected), "");

    EXPECT_EQ(PixelAt(Frame.Image(), Pendulum1Column, RestRow), BandColour);
    EXPECT_EQ(PixelAt(Frame.Image(), Pendulum2Column, RestRow), BandColour);
    EXPECT_EQ(PixelAt(Frame.Image(), 110, RestRow), BobFillColour);
    EXPECT_EQ(PixelAt(Frame.Image(), 108, RestRow), BobOutlineColour);
    EXPECT_EQ(PixelAt(Frame.Image(), 191, RestRow), BobOutlineColour);
    EXPECT_EQ(CountColour(Frame.Image(), DisplacementLineColour), 0);

    // Nothing of the view has been shown before the first frame.
    EXPECT_EQ(update.ViewArea, WholeView);
    // The frame ends with the plot update: the first points lie on the two zero lines.
    ASSERT_EQ(update.PlotPixels.Count, 2);
    EXPECT_EQ(update.PlotPixels.Points[0], QPoint(PlotTimeZeroColumn, PlotZeroRow1));
    EXPECT_EQ(update.PlotPixels.Points[1], QPoint(PlotTimeZeroColumn, PlotZeroRow2));
    EXPECT_EQ(Plot.Image().pixel(PlotTimeZeroColumn, PlotZeroRow2), PlotPointColour);
}

struct TBandCase {
    Extended X1;
    Extended X2;
    int Width;  // the width the band is painted with
};

void PrintTo(const TBandCase& c, std::ostream* out) {
    *out << DisplacementsName(c.X1, c.X2) << "_width" << c.Width;
}

class BandWidthTest : public OscillatorViewTest, public testing::WithParamInterface<TBandCase> {};

// The band narrows as the squared displacement difference grows: round(6 - d), where a width
// of 0 paints like 1 and a negative width keeps the width of 1 that the previous frame left.
TEST_P(BandWidthTest, FollowsTheDisplacementDifference) {
    const TBandCase& c = GetParam();
    Draw(0, 0);
    Draw(c.X1, c.X2);
    EXPECT_EQ(ViewMismatches(Frame.Image(), ReferenceView(Background, c.X1, c.X2, true, c.Width)),
              "");
}

INSTANTIATE_TEST_SUITE_P(
    Differences, BandWidthTest,
    testing::Values(TBandCase{0.5L, 0.5L, 6}, TBandCase{-1.25L, -1.25L, 6},
                    TBandCase{0.25L, -0.25L, 6},    // 6 - 0.25
                    TBandCase{0.5L, -0.5L, 5},      // difference 1
                    TBandCase{-0.25L, 0.75L, 5},    // difference -1
                    TBandCase{0.75L, -0.75L, 4},    // 6 - 2.25
                    TBandCase{0.8L, -0.8L, 3},      // 6 - 2.56
                    TBandCase{1, -1, 2},            // difference 2
                    TBandCase{1.5L, -0.5L, 2},      // difference 2, sloping
                    TBandCase{1.1L, -1.1L, 1},      // 6 - 4.84
                    TBandCase{1.175L, -1.175L, 1},  // difference 2.35: width 0
                    TBandCase{1.25L, -1.25L, 1},    // 6 - 6.25 rounds to 0
                    TBandCase{1.5L, -1.5L, 1},      // difference 3: width -3 is ignored
                    TBandCase{-1.5625L, 1.5625L, 1},
                    // The double nearest sqrt(3.5) squares to 3.5 in every format (a half
                    // once stored as a double): the width rounds half to even.
                    TBandCase{0x1.deeea11683f49p0, 0, 2}),
    testing::PrintToStringParamName());

// The widths that depend on the format.
std::vector<TBandCase> FormatBandCases() {
    // The double nearest sqrt(0.5) squares to d = 0.5 + 2^-53 in every format. 6 - d is
    // 5.4999... in a wider format (width 5); in double it rounds to 5.5, and then to 6.
    constexpr Extended JustAboveHalf = 0x1.6a09e667f3bcdp-1;
    if (!WiderThanDouble) return {{JustAboveHalf, 0, 6}};
    // In a wider format sqrt(k + 1/2) squares to k + 1/2 exactly once stored as a double, and
    // the width rounds half to even; in double most of these squares miss the half.
    return {{JustAboveHalf, 0, 5},
            {std::sqrt(Extended{0.5}), 0, 6},
            {std::sqrt(Extended{1.5}), 0, 4},
            {0, std::sqrt(Extended{2.5}), 4},
            {Extended{0.5} + std::sqrt(Extended{4.5}) / 2,
             Extended{0.5} - std::sqrt(Extended{4.5}) / 2, 2}};
}

INSTANTIATE_TEST_SUITE_P(Format, BandWidthTest, testing::ValuesIn(FormatBandCases()),
                         testing::PrintToStringParamName());

class CouplingOffTest : public OscillatorViewTest,
                        public testing::WithParamInterface<std::pair<Extended, Extended>> {};

TEST_P(CouplingOffTest, DrawsNoBand) {
    const auto [x1, x2] = GetParam();
    Draw(x1, x2, true);
    Draw(x1, x2, false);
    EXPECT_EQ(CountColour(Frame.Image(), BandColour), 0);
    EXPECT_EQ(ViewMismatches(Frame.Image(), ReferenceView(Background, x1, x2, false, 1)), "");
}

INSTANTIATE_TEST_SUITE_P(Displacements, CouplingOffTest,
                         testing::Values(std::pair<Extended, Extended>{0, 0},
                                         std::pair<Extended, Extended>{0.5L, 0.5L},
                                         std::pair<Extended, Extended>{1, -1},
                                         std::pair<Extended, Extended>{-1.5L, 1.5L},
                                         std::pair<Extended, Extended>{3, -0.25L}),
                         [](const testing::TestParamInfo<std::pair<Extended, Extended>>& info) {
                             return DisplacementsName(info.param.first, info.param.second);
                         });

struct TYellowLineCase {
    Extended X1;
    Extended X2;
    bool CouplingOn;
};

void PrintTo(const TYellowLineCase& c, std::ostream* out) {
    *out << DisplacementsName(c.X1, c.X2) << (c.CouplingOn ? "_coupled" : "");
}

class DisplacementLineTest : public OscillatorViewTest,
                             public testing::WithParamInterface<TYellowLineCase> {};

// Each yellow line runs from the rest line to its bob's centre, the centre itself not painted,
// and lies over the bob.
TEST_P(DisplacementLineTest, RunsFromTheRestLineToTheBobCentre) {
    const TYellowLineCase& c = GetParam();
    Draw(c.X1, c.X2, c.CouplingOn);
    int expectedYellow = 0;
    for (const auto& [column, x] :
         {std::pair{Pendulum1Column, c.X1}, std::pair{Pendulum2Column, c.X2}}) {
        const int centre = CentreRow(x);
        // Downward lines paint rest..centre-1, upward ones centre+1..rest (drawn backwards).
        const int first = centre > RestRow ? RestRow : centre + 1;
        const int last = centre > RestRow ? centre - 1 : RestRow;
        const int length = centre == RestRow ? 0 : last - first + 1;
        expectedYellow += length;
        for (int y = 0; y < ViewHeight; ++y) {
            const bool onLine = length > 0 && y >= first && y <= last;
            EXPECT_EQ(PixelAt(Frame.Image(), column, y) == DisplacementLineColour, onLine)
                << "column " << column << ", row " << y;
        }
        EXPECT_NE(PixelAt(Frame.Image(), column, centre), DisplacementLineColour);
    }
    EXPECT_EQ(CountColour(Frame.Image(), DisplacementLineColour), expectedYellow);
}

INSTANTIATE_TEST_SUITE_P(
    Displacements, DisplacementLineTest,
    testing::Values(TYellowLineCase{1, -0.5L, false}, TYellowLineCase{-0.5L, 1, false},
                    TYellowLineCase{0.03125L, -0.015625L, false}, TYellowLineCase{0.25L, 0, false},
                    TYellowLineCase{1, -0.5L, true}, TYellowLineCase{-2, 2, true}),
    testing::PrintToStringParamName());

struct TRoundingCase {
    Extended X;
    int CentreRow;
};

void PrintTo(const TRoundingCase& c, std::ostream* out) {
    *out << "X_" << NamePart(double(c.X)) << "_row" << c.CentreRow;
}

class BobRoundingTest : public OscillatorViewTest,
                        public testing::WithParamInterface<TRoundingCase> {};

// The first and the last row of the bob outline around a column.
std::pair<int, int> BobOutlineRows(const QImage& image, int column) {
    int top = ViewHeight;
    int bottom = -1;
    for (int y = 0; y < ViewHeight; ++y) {
        for (int x = column - BobRadius; x < column + BobRadius; ++x) {
            if (PixelAt(image, x, y) != BobOutlineColour) continue;
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    return {top, bottom};
}

// The bob's outline spans rows centre-12 to centre+11.
std::pair<int, int> OutlineRowsAround(int centreRow) {
    return {centreRow - BobRadius, centreRow + BobRadius - 1};
}

// Halves round to the even row.
TEST_P(BobRoundingTest, PutsTheCentreOnTheEvenRow) {
    const TRoundingCase& c = GetParam();
    Draw(c.X, c.X);
    for (const int column : {Pendulum1Column, Pendulum2Column})
        EXPECT_EQ(BobOutlineRows(Frame.Image(), column), OutlineRowsAround(c.CentreRow))
            << "column " << column;
    EXPECT_EQ(ViewMismatches(Frame.Image(), ReferenceView(Background, c.X, c.X, true, WidestBand)),
              "");
}

INSTANTIATE_TEST_SUITE_P(Halves, BobRoundingTest,
                         testing::Values(TRoundingCase{0.125L, 340}, TRoundingCase{0.375L, 366},
                                         TRoundingCase{-0.125L, 316}, TRoundingCase{-0.375L, 290},
                                         TRoundingCase{0.625L, 390}, TRoundingCase{0.875L, 416},
                                         TRoundingCase{0.0078125L, 329}),
                         testing::PrintToStringParamName());

// A displacement a hair beyond an eighth: the extended row lies a hair beyond the half, while
// the same value taken as a double lands exactly on the half and rounds to the even row.
TEST_F(OscillatorViewTest, RoundsTheBobRowFromTheExtendedValue) {
    if (!WiderThanDouble) GTEST_SKIP() << "Extended is no wider than double here";
    // Below half a double's step at 1/8, yet 100 times it is more than half an extended step
    // at 340.5.
    const Extended hair = 8 * std::numeric_limits<Extended>::epsilon();
    ASSERT_EQ(double(0.125L + hair), 0.125);
    Draw(0.125L + hair, -(0.125L + hair));
    // 340.5 + a hair is row 341, 315.5 - a hair row 315 (a double gives 340 and 316).
    EXPECT_EQ(BobOutlineRows(Frame.Image(), Pendulum1Column), OutlineRowsAround(341));
    EXPECT_EQ(BobOutlineRows(Frame.Image(), Pendulum2Column), OutlineRowsAround(315));
}

struct TOutsideCase {
    Extended X1;
    Extended X2;
    bool CouplingOn;
    int BandWidth;
};

void PrintTo(const TOutsideCase& c, std::ostream* out) {
    *out << DisplacementsName(c.X1, c.X2) << (c.CouplingOn ? "_coupled" : "");
}

class BobsAtTheEdgeTest : public OscillatorViewTest,
                          public testing::WithParamInterface<TOutsideCase> {};

// Bobs partly or wholly outside the view are clipped: the view shows what a taller picture
// with the same drawing shows in its rows.
TEST_P(BobsAtTheEdgeTest, AreClipped) {
    constexpr int Margin = 1400;
    const TOutsideCase& c = GetParam();
    Draw(0, 0);
    Draw(c.X1, c.X2, c.CouplingOn);
    EXPECT_EQ(ViewMismatches(Frame.Image(), ReferenceView(Background, c.X1, c.X2, c.CouplingOn,
                                                          c.BandWidth, Margin)),
              "");
}

INSTANTIATE_TEST_SUITE_P(
    Displacements, BobsAtTheEdgeTest,
    testing::Values(TOutsideCase{3.25L, 3.3125L, true, 6},    // bottom edge, partly shown
                    TOutsideCase{-3.3125L, -3.25L, true, 6},  // top edge
                    TOutsideCase{3.5L, 3.5L, true, 6},        // just below the view
                    TOutsideCase{-3.375L, 0, true, 1}, TOutsideCase{3.25L, -3.3125L, true, 1},
                    TOutsideCase{10, 10, true, 6}, TOutsideCase{-10, -10, true, 6},
                    TOutsideCase{10, -10, true, 1}, TOutsideCase{-10, 10, true, 1},
                    TOutsideCase{10, 0.5L, false, 1}),
    testing::PrintToStringParamName());

struct THugeCase {
    Extended X1;
    Extended X2;
};

void PrintTo(const THugeCase& c, std::ostream* out) {
    *out << DisplacementsName(c.X1, c.X2);
}

class HugeDisplacementTest : public OscillatorViewTest,
                             public testing::WithParamInterface<THugeCase> {};

// Bobs millions of pixels away: only the yellow lines cross the view, each over the whole
// height on the side of its bob, and for displacements of opposite sign the one-pixel band
// passes the middle of the view almost vertically, in column 150.
TEST_P(HugeDisplacementTest, LeaveOnlyTheLinesInView) {
    constexpr int MiddleColumn = (Pendulum1Column + Pendulum2Column) / 2;
    const THugeCase& c = GetParam();
    Draw(0, 0);
    const TFrameUpdate update = Draw(c.X1, c.X2);
    QImage expected = Background.copy();
    const bool crossing = (c.X1 > 0) != (c.X2 > 0);
    for (int y = 0; y < ViewHeight; ++y) {
        if (crossing) expected.setPixel(MiddleColumn, y, BandColour);
        if ((c.X1 > 0 && y >= RestRow) || (c.X1 < 0 && y <= RestRow))
            expected.setPixel(Pendulum1Column, y, DisplacementLineColour);
        if ((c.X2 > 0 && y >= RestRow) || (c.X2 < 0 && y <= RestRow))
            expected.setPixel(Pendulum2Column, y, DisplacementLineColour);
    }
    EXPECT_EQ(ViewMismatches(Frame.Image(), expected), "");
    EXPECT_TRUE(WholeView.contains(update.ViewArea));
}

INSTANTIATE_TEST_SUITE_P(Displacements, HugeDisplacementTest,
                         testing::Values(THugeCase{1e6L, 1e6L}, THugeCase{-1e6L, -1e6L},
                                         THugeCase{1e6L, -1e6L}, THugeCase{-1e6L, 1e6L},
                                         THugeCase{1e30L, 1e30L}, THugeCase{-1e300L, 1e300L},
                                         THugeCase{std::numeric_limits<Extended>::max(),
                                                   std::numeric_limits<Extended>::lowest()},
                                         THugeCase{-1e6L, -1e30L}),
                         testing::PrintToStringParamName());

// ---------------------------------------------------------------------------------------------
// Composition: only the area of the previous frame is restored; the result must equal a full
// redraw, and the reported area must hold every pixel that changed.

class CompositionCheck {
public:
    explicit CompositionCheck(const QImage& background)
        : Background(background),
          Frame(background),
          Plot(PlotBackgroundPicture()),
          ScratchPlot(PlotBackgroundPicture()),
          Previous(Frame.Image().copy()),
          PreviousDrawn(DifferenceBounds(Previous, Background)) {}

    void DrawAndCheck(const TFrameState& state, const std::string& where) {
        const TFrameUpdate update = DrawFrame(Frame, Plot, state);
        const QImage& image = Frame.Image();

        TFrameBitmap fresh(Background);
        DrawFrame(fresh, ScratchPlot, state);
        ASSERT_EQ(ViewMismatches(image, fresh.Image()), "") << where;

        const QRect changed = DifferenceBounds(image, Previous);
        ASSERT_TRUE(changed.isEmpty() || update.ViewArea.contains(changed))
            << where << ": changed " << changed.x() << "," << changed.y() << " " << changed.width()
            << "x" << changed.height() << " outside the reported area";
        // Only what the previous and this frame drew, beyond the background, can have changed.
        const QRect drawnNow = DifferenceBounds(image, Background);
        const QRect drawn = PreviousDrawn | drawnNow;
        if (Frames > 0 && !update.ViewArea.isEmpty()) {
            ASSERT_TRUE(drawn.contains(update.ViewArea)) << where;
        }
        ++Frames;
        std::memcpy(Previous.bits(), image.constBits(), std::size_t(image.sizeInBytes()));
        PreviousDrawn = drawnNow;
        Dirty += update.ViewArea.height() < ViewHeight;
    }

    int Frames = 0;
    int Dirty = 0;  // frames that reported less than the full height

private:
    const QImage Background;
    TFrameBitmap Frame;
    TDisplacementPlot Plot;
    TDisplacementPlot ScratchPlot;
    QImage Previous;
    QRect PreviousDrawn;
};

class CompositionTest : public testing::TestWithParam<TPhase> {};

TEST_P(CompositionTest, EveryFrameOfARunEqualsAFullRedraw) {
    constexpr int Steps = 1500;
    constexpr int CouplingToggle = 400;  // steps between clicks on the coupling check box
    CompositionCheck check(ViewBackgroundPicture().convertToFormat(QImage::Format_RGB32));
    TPendulum pendulum1;
    TPendulum pendulum2;
    ResetPendulums(pendulum1, pendulum2, {150, GetParam()});
    TStepControls controls;
    controls.SpeedPosition = 100;
    double simTime = 0;
    check.DrawAndCheck({pendulum1.X, pendulum2.X, controls.CouplingOn, simTime}, "first frame");
    for (int step = 1; step <= Steps; ++step) {
        if (step % CouplingToggle == 0) controls.CouplingOn = !controls.CouplingOn;
        const double dt = StepPendulums(pendulum1, pendulum2, controls);
        check.DrawAndCheck({pendulum1.X, pendulum2.X, controls.CouplingOn, simTime},
                           "step " + std::to_string(step));
        if (testing::Test::HasFatalFailure()) return;
        simTime += dt;
    }
    EXPECT_GT(check.Dirty, Steps / 2);
}

INSTANTIATE_TEST_SUITE_P(Phases, CompositionTest,
                         testing::Values(TPhase::InPhase, TPhase::QuarterWave, TPhase::Opposite),
                         testing::PrintToStringParamName());

// Jumps between unrelated states, far beyond what a step moves the bobs.
TEST(CompositionJumpTest, EveryFrameEqualsAFullRedraw) {
    constexpr int Frames = 800;
    CompositionCheck check(ViewBackgroundPicture().convertToFormat(QImage::Format_RGB32));
    std::mt19937 random(Seed);
    std::uniform_real_distribution<double> displacement(-4, 4);
    std::uniform_int_distribution<int> coin(0, 4);
    for (int frame = 0; frame < Frames; ++frame) {
        const Extended x1 = displacement(random);
        const Extended x2 = frame % 7 == 0 ? x1 : Extended{displacement(random)};
        check.DrawAndCheck({x1, x2, coin(random) != 0, 0}, "frame " + std::to_string(frame));
        if (testing::Test::HasFatalFailure()) return;
    }
}

}  // namespace
