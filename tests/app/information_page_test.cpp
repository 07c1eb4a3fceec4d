/*
 * Renders the shipped information page SVG through TSvgPicture at 717 x 580 and checks the pixels.
 * The checks cover ink spread down the whole page, a centred title starting at row 24 with no ink
 * above row 22, and a grey rule exactly two rows tall at rows 59 and 60. A render at scale 2 must
 * put that rule on four device rows with hard edges.
 */
#include <QTest>

#include "pictures.h"
#include "svg_picture.h"

namespace {

constexpr QSize PageSize(717, 580);
// pixel() returns ARGB, so the alpha byte ff must match as well.
constexpr QRgb White = 0xffffffff;

bool IsDark(QRgb pixel) {
    // A pixel counts as ink when its qGray value is below 100.
    return qGray(pixel) < 100;
}

int CountDark(const QImage& image, const QRect& area) {
    int dark = 0;
    // Both area bounds are inclusive, matching QRect's bottom() and right().
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) dark += IsDark(image.pixel(x, y));
    return dark;
}

}  // namespace

class TInformationPageTest : public QObject {
    Q_OBJECT

private slots:
    void RendersTheShippedPage();
    void TitleAndRuleSitWhereTheLayoutPutsThem();
    void StaysSharpAtTwiceThePixelDensity();
};

void TInformationPageTest::RendersTheShippedPage() {
    TSvgPicture page(InfoPagePicturePath());
    page.resize(PageSize);
    QVERIFY(page.IsValid());
    const QImage image = page.Render(1);
    QCOMPARE(image.size(), PageSize);
    // Black text on white: mostly white, and text in every band of the page from top to bottom.
    QVERIFY(CountDark(image, image.rect()) > 5000);
    QVERIFY(CountDark(image, image.rect()) < image.width() * image.height() / 5);
    // Five bands of 96 rows starting at row 80 cover rows 80 to 559.
    for (int band = 0; band < 5; ++band)
        QVERIFY2(CountDark(image, QRect(0, 80 + band * 96, PageSize.width(), 96)) > 300,
                 qPrintable(QStringLiteral("band %1 has no text").arg(band)));
    QCOMPARE(image.pixel(2, 2), White);
    QCOMPARE(image.pixel(PageSize.width() - 3, PageSize.height() - 3), White);
}

void TInformationPageTest::TitleAndRuleSitWhereTheLayoutPutsThem() {
    TSvgPicture page(InfoPagePicturePath());
    page.resize(PageSize);
    const QImage image = page.Render(1);
    const QRect title = QRect(0, 24, PageSize.width(), 16);
    QVERIFY(CountDark(image, title) > 100);
    // Rows 0 to 21 must hold no ink at all.
    QCOMPARE(CountDark(image, QRect(0, 0, PageSize.width(), 22)), 0);
    // Centred: as much ink left of the middle as right of it, within a few percent.
    const int left = CountDark(image, QRect(0, 24, PageSize.width() / 2, 16));
    const int right = CountDark(image, QRect(PageSize.width() / 2, 24, PageSize.width() / 2, 16));
    // Example: left 400 and right 340 differ by 60, which is below 740 / 5 = 148.
    QVERIFY(std::abs(left - right) < (left + right) / 5);
    for (int x = 44; x <= 682; ++x) {
        for (int y : {59, 60}) {
            const QRgb pixel = image.pixel(x, y);
            // Equal red, green and blue, and not white, means a grey rule pixel.
            QVERIFY(pixel != White && qRed(pixel) == qGreen(pixel) &&
                    qGreen(pixel) == qBlue(pixel));
        }
        // White at rows 58 and 61 holds the rule to exactly two rows.
        QCOMPARE(image.pixel(x, 58), White);
        QCOMPARE(image.pixel(x, 61), White);
    }
}

void TInformationPageTest::StaysSharpAtTwiceThePixelDensity() {
    TSvgPicture page(InfoPagePicturePath());
    page.resize(PageSize);
    const QImage image = page.Render(2);
    QCOMPARE(image.size(), PageSize * 2);
    // The rule covers device rows 118 to 121 with hard edges, not an enlarged blur.
    for (int x = 88; x <= 1365; x += 7) {
        QCOMPARE(image.pixel(x, 117), White);
        QCOMPARE(image.pixel(x, 122), White);
        // Every sample must equal the colour at (88, 118), so the rule is uniform along its
        // length.
        for (int y = 118; y <= 121; ++y) QCOMPARE(image.pixel(x, y), image.pixel(88, 118));
    }
    // At twice the density the ink covers four times the area, so the scale-1 threshold of 5000 is
    // multiplied by 4.
    QVERIFY(CountDark(image, image.rect()) > 4 * 5000);
}

QTEST_MAIN(TInformationPageTest)
#include "information_page_test.moc"
