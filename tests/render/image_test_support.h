#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <cstring>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <utility>

inline void PrintTo(const QPoint& point, std::ostream* out) {
    *out << "(" << point.x() << "," << point.y() << ")";
}

inline void PrintTo(const QRect& rect, std::ostream* out) {
    *out << "columns " << rect.left() << "-" << rect.right() << ", rows " << rect.top() << "-"
         << rect.bottom();
}

// (column, row) of pixels, ordered so that failures print readably.
using TPixelSet = std::set<std::pair<int, int>>;

inline const QRgb* PixelRow(const QImage& image, int y) {
    return reinterpret_cast<const QRgb*>(image.constScanLine(y));
}

inline QRgb PixelAt(const QImage& image, int x, int y) {
    return PixelRow(image, y)[x];
}

inline std::string Hex(QRgb colour) {
    std::ostringstream text;
    text << std::hex << (colour & 0xffffffu);
    return text.str();
}

// Empty when both images have the same pixels within the area (the whole image if none is
// given); otherwise the count of differing pixels and the first few.
inline std::string Mismatches(const QImage& actual, const QImage& expected, QRect area = {}) {
    if (area.isNull()) {
        if (actual.size() != expected.size()) return "images differ in size";
        area = actual.rect();
    }
    std::ostringstream text;
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const QRgb* got = PixelRow(actual, y) + area.left();
        const QRgb* want = PixelRow(expected, y) + area.left();
        if (std::memcmp(got, want, sizeof(QRgb) * std::size_t(area.width())) == 0) continue;
        for (int x = 0; x < area.width(); ++x) {
            if (got[x] != want[x] && count++ < 8)
                text << " (" << area.left() + x << "," << y << ") is " << Hex(got[x]) << " not "
                     << Hex(want[x]) << ";";
        }
    }
    if (count == 0) return {};
    return std::to_string(count) + " pixels differ:" + text.str();
}
