#pragma once

#include <QPoint>

// Where the two drawing areas lie in the window's client area.
inline constexpr QPoint ViewPosition(8, 8);
inline constexpr QPoint PlotPosition(316, 8);
