#pragma once

#include <QColor>
#include <QFont>

class QApplication;

inline constexpr int FontPixelSize = 13;
inline constexpr QColor WindowColour(65, 65, 65);

// The window's font: "MS Sans Serif" at 13 pixels, with installed look-alikes standing in.
QFont WindowFont();

// Dark Fusion look: white captions stay readable on every control.
void ApplyLook(QApplication& application);

// WCAG contrast ratio of two colours, from 1 (equal) to 21 (black on white).
double ContrastRatio(const QColor& first, const QColor& second);
