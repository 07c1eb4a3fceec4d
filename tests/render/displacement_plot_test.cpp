#include "displacement_plot.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPoint>
#include <algorithm>
#include <limits>
#include <ostream>
#include <set>
#include <utility>
#include <vector>

#include "image_test_support.h"
#include "pendulum_model.h"
#include "pictures.h"

namespace {

constexpr QRgb White = qRgb(255, 255, 255);
constexpr QRgb ZeroLineColour = qRgb(1, 1, 1);
constexpr int LastColumn = PlotWidth - 1;
// The first trace keeps to the upper half of the area, the second to the lower one.
constexpr int HalfHeight = PlotHeight / 2;

TPixelSet BluePixels(const QImage& image) {
    TPixelSet pixels;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (PixelAt(image, x, y) == PlotPointColour) pixels.insert({x, y});
    return pixels;
}

// Pixels that are neither blue nor the background's own.
int StrayPixels(const QImage& image, const QImage& background) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = PixelAt(image, x, y);
            count += pixel != PlotPointColour && pixel != PixelAt(background, x, y);
        }
    return count;
}

bool SameImage(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return false;
    for (int y = 0; y < a.height(); ++y)
        if (!std::equal(a.constScanLine(y), a.constScanLine(y) + a.width() * 4, b.constScanLine(y)))
            return false;
    return true;
}

std::vector<QPoint> Points(const TPlotPixels& set) {
    return {set.Points.begin(), set.Points.begin() + set.Count};
}

class DisplacementPlotTest : public testing::Test {
protected:
    const QImage Background = PlotBackgroundPicture().convertToFormat(QImage::Format_RGB32);
    TDisplacementPlot Plot{Background};
};

TEST_F(DisplacementPlotTest, BackgroundIsWhiteWithTwoZeroLines) {
    ASSERT_EQ(Background.width(), PlotWidth);
    ASSERT_EQ(Background.height(), PlotHeight);
    for (int y = 0; y < PlotHeight; ++y) {
        for (int x = 0; x < PlotWidth; ++x) {
            const bool zeroLine = (y == PlotZeroRow1 && x >= 1 && x <= 698) ||
                                  (y == PlotZeroRow2 && x >= 2 && x <= 698);
            ASSERT_EQ(PixelAt(Background, x, y), zeroLine ? ZeroLineColour : White)
                << x << "," << y;
        }
    }
    EXPECT_TRUE(SameImage(Plot.Image(), Background));
}

TEST_F(DisplacementPlotTest, FirstFrameMarksBothZeroLines) {
    EXPECT_EQ(Plot.PlotPoint1(), QPoint(0, 0));
    EXPECT_EQ(Plot.PlotPoint2(), QPoint(0, 0));
    const TPlotPixels set = Plot.PlotPoints(0, 0, 0);
    const QPoint first(PlotTimeZeroColumn, PlotZeroRow1);
    const QPoint second(PlotTimeZeroColumn, PlotZeroRow2);
    EXPECT_EQ(Points(set), (std::vector<QPoint>{first, second}));
    EXPECT_EQ(Plot.PlotPoint1(), first);
    EXPECT_EQ(Plot.PlotPoint2(), second);
    EXPECT_EQ(Plot.LastPlotPoint1(), QPoint(0, 0));
    EXPECT_EQ(Plot.LastPlotPoint2(), QPoint(0, 0));
    EXPECT_EQ(BluePixels(Plot.Image()), (TPixelSet{{10, 100}, {10, 300}}));
    EXPECT_EQ(StrayPixels(Plot.Image(), Background), 0);
}

struct TPlotStep {
    double SimTime;
    Extended X1;
    Extended X2;
    std::vector<QPoint> Set;  // the pixels this update sets, first trace first
};

// Each trace sets its point's pixel only when the point lies on another column or row than the
// trace's previous point. Time scale 25 and displacement scale 40; halves round to even.
TEST_F(DisplacementPlotTest, SetsAPixelOnlyWhenItsPointMoves) {
    const std::vector<TPlotStep> steps = {
        {0, 0, 0, {{10, 100}, {10, 300}}},
        {0.0078125, 0, 0, {}},                  // column 10 + round(0.195)
        {0.0078125, 0.03125L, 0, {{10, 101}}},  // row 100 + round(1.25)
        {0.015625, 0.03125L, -0.03125L, {{10, 299}}},
        {0.0199, 0.03125L, -0.03125L, {}},                      // round(0.4975)
        {0.0201, 0.03125L, -0.03125L, {{11, 101}, {11, 299}}},  // round(0.5025)
        {0.0625, 0.03125L, -0.03125L, {{12, 101}, {12, 299}}},  // column 10 + round(1.5625)
        {0.0625, 0.0625L, -0.0625L, {{12, 102}, {12, 298}}},    // round(2.5) is 2
        {0.0625, 0.1875L, -0.1875L, {{12, 108}, {12, 292}}},    // round(7.5) is 8
        {0.0625, 0.03125L, -0.1875L, {{12, 101}}},              // back on a pixel set before
        {0.0625, 0.03125L, -0.1875L, {}},
        {0.08, 0.03125L, -1.5L, {{12, 240}}},
        {0.12, 0.03125L, -1.5L, {{13, 101}, {13, 240}}},
    };
    TPixelSet expected;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const TPlotStep& step = steps[i];
        SCOPED_TRACE(testing::Message() << "update " << i);
        const TPlotPixels set = Plot.PlotPoints(step.SimTime, step.X1, step.X2);
        EXPECT_EQ(Points(set), step.Set);
        for (const QPoint p : step.Set) expected.insert({p.x(), p.y()});
        EXPECT_EQ(BluePixels(Plot.Image()), expected);
        EXPECT_EQ(StrayPixels(Plot.Image(), Background), 0);
    }
}

struct THairCase {
    double SimTime;
    Extended X1;
    Extended X2;
    QPoint Point1;
    QPoint Point2;
};

// Products a hair off a half: the extended product rounds to the nearer integer, while the same
// product taken as a double lands exactly on the half and rounds to the even neighbour.
TEST_F(DisplacementPlotTest, RoundsTheExtendedProducts) {
    if (std::numeric_limits<Extended>::digits <= std::numeric_limits<double>::digits)
        GTEST_SKIP() << "Extended is no wider than double here";
    // Below half a double's step at 1/16, so the displacements below convert to exact sixteenths
    // as doubles; 40 times it still moves the product off the half in extended precision.
    const Extended hair = 8 * std::numeric_limits<Extended>::epsilon();
    ASSERT_EQ(double(0.0625L + hair), 0.0625);
    ASSERT_EQ(double(0.1875L - hair), 0.1875);
    // The double nearest 0.1 lies 5.6e-18 above it: 25 times it is 2.5 + 1.4e-16, column 13 (12
    // through a double). The double nearest 0.3 lies 1.1e-17 below it: 7.5 - 2.8e-16, column 17
    // (18 through a double).
    const std::vector<THairCase> cases = {
        {0.1, 0.0625L + hair, -(0.0625L + hair), {13, 103}, {13, 297}},  // rows 100 + 2.5 + ...
        {0.3, 0.1875L - hair, -(0.1875L - hair), {17, 107}, {17, 293}},  // rows 100 + 7.5 - ...
    };
    for (const THairCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "time " << c.SimTime);
        Plot.PlotPoints(c.SimTime, c.X1, c.X2);
        EXPECT_EQ(Plot.PlotPoint1(), c.Point1);
        EXPECT_EQ(Plot.PlotPoint2(), c.Point2);
    }
}

struct TClipStep {
    double SimTime;
    Extended X1;
    Extended X2;
    QPoint PlotPoint1;
    QPoint PlotPoint2;
    std::vector<QPoint> Set;
};

// Points outside the area move on as usual but set no pixel and are not reported.
TEST_F(DisplacementPlotTest, ClipsPointsOutsideTheArea) {
    const std::vector<TClipStep> steps = {
        {27.56, 0, 0, {699, 100}, {699, 300}, {{699, 100}, {699, 300}}},  // the last column
        {27.6, 0, 0, {700, 100}, {700, 300}, {}},
        {27.6, 0.5L, -0.5L, {700, 120}, {700, 280}, {}},
        {40, 1, -1, {1010, 140}, {1010, 260}, {}},
        {1000, 0, 0, {25010, 100}, {25010, 300}, {}},
        // Rows above and below the area, while the time lies inside it.
        {1, 3, 2.75L, {35, 220}, {35, 410}, {{35, 220}}},
        {1, -2.75L, -8, {35, -10}, {35, -20}, {}},
        {1, -2.5L, -7.25L, {35, 0}, {35, 10}, {{35, 0}, {35, 10}}},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const TClipStep& step = steps[i];
        SCOPED_TRACE(testing::Message() << "update " << i);
        const QImage before = Plot.Image().copy();
        const QPoint last1 = Plot.PlotPoint1();
        const QPoint last2 = Plot.PlotPoint2();
        const TPlotPixels set = Plot.PlotPoints(step.SimTime, step.X1, step.X2);
        EXPECT_EQ(Plot.PlotPoint1(), step.PlotPoint1);
        EXPECT_EQ(Plot.PlotPoint2(), step.PlotPoint2);
        EXPECT_EQ(Plot.LastPlotPoint1(), last1);
        EXPECT_EQ(Plot.LastPlotPoint2(), last2);
        EXPECT_EQ(Points(set), step.Set);
        TPixelSet expected = BluePixels(before);
        for (const QPoint p : step.Set) expected.insert({p.x(), p.y()});
        EXPECT_EQ(BluePixels(Plot.Image()), expected);
        EXPECT_EQ(StrayPixels(Plot.Image(), Background), 0);
    }
}

// "Neu" draws a frame and then clears the plot: the background comes back with no point, and
// the traces carry on from the points they had.
TEST_F(DisplacementPlotTest, ClearShowsTheBackgroundAndKeepsThePoints) {
    Plot.PlotPoints(0, 0, 0);
    Plot.PlotPoints(0.5, 0.25L, -0.25L);
    Plot.PlotPoints(1, 0.5L, -0.5L);
    ASSERT_FALSE(SameImage(Plot.Image(), Background));
    const QPoint point1 = Plot.PlotPoint1();
    const QPoint point2 = Plot.PlotPoint2();
    const QPoint last1 = Plot.LastPlotPoint1();
    const QPoint last2 = Plot.LastPlotPoint2();

    Plot.Clear();
    EXPECT_TRUE(SameImage(Plot.Image(), Background));
    EXPECT_EQ(Plot.PlotPoint1(), point1);
    EXPECT_EQ(Plot.PlotPoint2(), point2);
    EXPECT_EQ(Plot.LastPlotPoint1(), last1);
    EXPECT_EQ(Plot.LastPlotPoint2(), last2);

    // The same points again set nothing; a moved one is set on the cleared area.
    EXPECT_EQ(Plot.PlotPoints(1, 0.5L, -0.5L).Count, 0);
    EXPECT_TRUE(SameImage(Plot.Image(), Background));
    EXPECT_EQ(Points(Plot.PlotPoints(1, 0.5L, -0.25L)), (std::vector<QPoint>{{35, 290}}));
    EXPECT_EQ(BluePixels(Plot.Image()), (TPixelSet{{35, 290}}));
    EXPECT_EQ(StrayPixels(Plot.Image(), Background), 0);
}

struct TRunRecord {
    int Frames = 0;
    TPixelSet Reported;                // every pixel the updates reported
    std::vector<QPoint> FirstOffZero;  // the first trace's first points off its zero line
};

// Runs the model from a reset and plots after every step, as the run loop does: the plot reads
// SimTime before the step's TimeStep is added. Ends once the first trace has left the area.
TRunRecord RunAcrossTheArea(TDisplacementPlot& plot, const TResetControls& reset,
                            const TStepControls& controls) {
    constexpr std::size_t OffZeroKept = 10;
    TPendulum pendulum1;
    TPendulum pendulum2;
    ResetPendulums(pendulum1, pendulum2, reset);
    double simTime = 0;
    TRunRecord record;
    while (plot.PlotPoint1().x() <= LastColumn) {
        const double dt = StepPendulums(pendulum1, pendulum2, controls);
        const TPlotPixels set = plot.PlotPoints(simTime, pendulum1.X, pendulum2.X);
        simTime += dt;
        ++record.Frames;
        for (const QPoint p : Points(set)) record.Reported.insert({p.x(), p.y()});
        if (plot.PlotPoint1() != plot.LastPlotPoint1() && plot.PlotPoint1().y() != PlotZeroRow1 &&
            record.FirstOffZero.size() < OffZeroKept)
            record.FirstOffZero.push_back(plot.PlotPoint1());
    }
    return record;
}

TEST_F(DisplacementPlotTest, InitialSettingsTraceStartsUpwardAndStaysInItsBand) {
    // The time axis passes column 699 at SimTime 27.58: 275,800 steps of 0.0001 after the
    // first frame, which is plotted at time 0.
    constexpr int FramesAcross = 275801;
    constexpr int TopRow = 35;
    constexpr int BottomRow = 165;
    const TRunRecord run = RunAcrossTheArea(Plot, TResetControls{}, TStepControls{});
    EXPECT_NEAR(run.Frames, FramesAcross, 2);

    ASSERT_FALSE(run.FirstOffZero.empty());
    for (const QPoint p : run.FirstOffZero) EXPECT_LT(p.y(), PlotZeroRow1) << p.x() << "," << p.y();

    const TPixelSet blue = BluePixels(Plot.Image());
    EXPECT_EQ(blue, run.Reported);
    EXPECT_EQ(StrayPixels(Plot.Image(), Background), 0);
    int top = PlotHeight;
    int bottom = -1;
    std::set<int> columns;
    for (const auto& [x, y] : blue) {
        if (y >= HalfHeight) continue;
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        columns.insert(x);
    }
    EXPECT_EQ(top, TopRow);
    EXPECT_EQ(bottom, BottomRow);
    // One column after another, without a gap, from the time zero column to the right edge.
    EXPECT_EQ(*columns.begin(), PlotTimeZeroColumn);
    EXPECT_EQ(*columns.rbegin(), LastColumn);
    EXPECT_EQ(int(columns.size()), LastColumn - PlotTimeZeroColumn + 1);
}

// With phase "pi" the second oscillator always mirrors the first, and so does its trace about
// its own zero line.
TEST_F(DisplacementPlotTest, OppositePhaseTracesMirrorEachOther) {
    const TRunRecord run = RunAcrossTheArea(Plot, {150, TPhase::Opposite}, TStepControls{});
    const TPixelSet blue = BluePixels(Plot.Image());
    EXPECT_EQ(blue, run.Reported);
    int upper = 0;
    for (int x = 0; x < PlotWidth; ++x) {
        for (int r = -(HalfHeight - 1); r < HalfHeight; ++r) {
            const bool first = blue.count({x, PlotZeroRow1 + r}) != 0;
            const bool second = blue.count({x, PlotZeroRow2 - r}) != 0;
            upper += first;
            EXPECT_EQ(first, second) << "column " << x << ", " << r << " rows from the zero line";
        }
    }
    EXPECT_GT(upper, 2 * (LastColumn - PlotTimeZeroColumn));
}

}  // namespace
