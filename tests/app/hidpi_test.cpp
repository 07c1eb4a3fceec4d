// Runs with QT_SCALE_FACTOR=2: every logical pixel is a 2 x 2 block of device pixels.
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <memory>

#include "look.h"
#include "main_window.h"

namespace {

constexpr int Scale = 2;

// Whether the device image shows the logical image with every pixel as a clean block.
QString BlockDifference(const QImage& device, const QImage& logical, const QSize& size) {
    // An empty string means a match. Otherwise the message names the first device pixel that
    // differs.
    if (device.size() != size * Scale) return QStringLiteral("device image has the wrong size");
    // Integer division maps each device pixel to its logical source: device (5, 3) reads logical
    // (2, 1).
    for (int y = 0; y < device.height(); ++y)
        for (int x = 0; x < device.width(); ++x)
            if (device.pixel(x, y) != logical.pixel(x / Scale, y / Scale))
                return QStringLiteral("device pixel (%1, %2) differs").arg(x).arg(y);
    return {};
}

QImage DeviceImage(QWidget* widget) {
    // The grab is taken at the window's device pixel ratio, so it has the device size. RGB32 makes
    // pixel() values comparable with the logical images.
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace

class THiDpiTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void LayoutDoubles();
    void ViewAndPlotScaleWithoutSmoothing();
    void InformationPageStaysSharp();

private:
    template <class TWidget = QWidget>
    TWidget* Find(const char* name) const {
        return Form->findChild<TWidget*>(QLatin1String(name));
    }
    std::unique_ptr<TForm1> Form;
};

void THiDpiTest::initTestCase() {
    ApplyLook(*qobject_cast<QApplication*>(QCoreApplication::instance()));
    Form = std::make_unique<TForm1>();
    Form->show();
    // Waits until the window is exposed, so geometry and grabs reflect a shown window.
    QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
}

void THiDpiTest::LayoutDoubles() {
    QCOMPARE(Form->windowHandle()->devicePixelRatio(), qreal(Scale));
    // Geometry stays in logical pixels under scaling. 300 x 656 matches ViewWidth x ViewHeight.
    QCOMPARE(Find("PaintBox1")->geometry(), QRect(8, 8, 300, 656));
    QCOMPARE(Find("Button6")->geometry(), QRect(208, 40, 75, 33));
    QCOMPARE(DeviceImage(Find("Button6")).size(), QSize(75, 33) * Scale);
}

void THiDpiTest::ViewAndPlotScaleWithoutSmoothing() {
    // Three buttons are clicked by name. Between the second and third clicks, QTRY_VERIFY polls
    // until the simulation time passes 0.2.
    QTest::mouseClick(Find<QPushButton>("Button7"), Qt::LeftButton);
    QTest::mouseClick(Find<QPushButton>("Button6"), Qt::LeftButton);
    QTRY_VERIFY(Form->SimTime() > 0.2);
    QTest::mouseClick(Find<QPushButton>("Button3"), Qt::LeftButton);
    // Only the shown ViewWidth x ViewHeight part of the 400-wide frame image is compared.
    const QString view = BlockDifference(DeviceImage(Find("PaintBox1")), Form->FrameImage(),
                                         {ViewWidth, ViewHeight});
    QVERIFY2(view.isEmpty(), qPrintable(view));
    const QString plot =
        BlockDifference(DeviceImage(Find("PaintBox2")), Form->PlotImage(), {PlotWidth, PlotHeight});
    QVERIFY2(plot.isEmpty(), qPrintable(plot));
}

void THiDpiTest::InformationPageStaysSharp() {
    QTest::mouseClick(Find<QPushButton>("Button1"), Qt::LeftButton);
    const QImage page = DeviceImage(Find("Image3"));
    // The 717 x 580 page must be grabbed at twice its size in each direction.
    QCOMPARE(page.size(), QSize(717, 580) * Scale);
    // The grey rule of logical rows 59 and 60 covers exactly device rows 118 to 121.
    const QRgb rule = page.pixel(100, 118);
    // The rule must be visibly darker than white: grey below 230.
    QVERIFY(qGray(rule) < 230);
    // x from 88 to 1365 covers logical columns 44 to 682 doubled, sampled every fifth device
    // column.
    for (int x = 88; x < 1366; x += 5) {
        // White just above and below the four rule rows shows hard edges with no smoothing spill.
        QCOMPARE(page.pixel(x, 117), qRgb(255, 255, 255));
        for (int y = 118; y <= 121; ++y) QCOMPARE(page.pixel(x, y), rule);
        QCOMPARE(page.pixel(x, 122), qRgb(255, 255, 255));
    }
}

QTEST_MAIN(THiDpiTest)
#include "hidpi_test.moc"
