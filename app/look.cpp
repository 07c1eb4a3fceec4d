/*
 * Sets up the application's dark appearance and measures colour contrast. ApplyLook installs the
 * Fusion style, a palette built from the header's WindowColour and the colours below, and the font
 * from WindowFont. ContrastRatio turns each colour into relative luminance through the sRGB
 * linearisation and compares the two, so a caller can check that white captions stand out from
 * these backgrounds.
 */
#include "look.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>
#include <algorithm>
#include <cmath>

namespace {

const QColor ButtonColour(50, 50, 50);
const QColor FieldColour(35, 35, 35);
const QColor HighlightColour(30, 90, 160);
const QColor DisabledTextColour(150, 150, 150);

// Maps an sRGB channel in 0..1 to linear light, with a straight segment near black: 0.04 gives
// 0.04 / 12.92 ≈ 0.0031, and 1.0 gives 1.
double Linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// The weights add up to 1, so white has luminance 1 and black 0.
double Luminance(const QColor& colour) {
    return 0.2126 * Linear(colour.redF()) + 0.7152 * Linear(colour.greenF()) +
           0.0722 * Linear(colour.blueF());
}

}  // namespace

QFont WindowFont() {
    // The static initialiser registers the substitutes only on the first call, and C++ runs it
    // once even across threads; later calls only build the font.
    static const bool substituted = [] {
        QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                                   {QStringLiteral("Liberation Sans"),
                                    QStringLiteral("DejaVu Sans"), QStringLiteral("Arial")});
        return true;
    }();
    Q_UNUSED(substituted);
    QFont font(QStringLiteral("MS Sans Serif"));
    // A pixel size, unlike a point size, does not change with the screen's reported DPI.
    font.setPixelSize(FontPixelSize);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

void ApplyLook(QApplication& application) {
    application.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QPalette palette;
    palette.setColor(QPalette::Window, WindowColour);
    palette.setColor(QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::Base, FieldColour);
    palette.setColor(QPalette::AlternateBase, WindowColour);
    palette.setColor(QPalette::Text, Qt::white);
    palette.setColor(QPalette::Button, ButtonColour);
    palette.setColor(QPalette::ButtonText, Qt::white);
    palette.setColor(QPalette::BrightText, Qt::white);
    palette.setColor(QPalette::Highlight, HighlightColour);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::ToolTipBase, FieldColour);
    palette.setColor(QPalette::ToolTipText, Qt::white);
    palette.setColor(QPalette::PlaceholderText, DisabledTextColour);
    // Only these three text roles get a grey disabled colour; the other roles keep their active
    // colours when disabled.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, DisabledTextColour);
    application.setPalette(palette);
    application.setFont(WindowFont());
}

double ContrastRatio(const QColor& first, const QColor& second) {
    const double a = Luminance(first);
    const double b = Luminance(second);
    // The result does not depend on argument order: white against black gives (1 + 0.05) / (0 +
    // 0.05) = 21, and two equal colours give 1.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}
