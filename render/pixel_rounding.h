#pragma once

// Nearest integer, halves to the even neighbour. Values beyond a million pixels, and NaN, are
// held at that distance: far outside every drawing area, and small enough that the canvas
// arithmetic cannot overflow.
inline int RoundToPixel(long double value) {
    constexpr long double Limit = 1 << 20;
    // At 1.5 * 2^63 the 64-bit mantissa has no fraction bits left, so the addition rounds to an
    // integer, ties to even; the subtraction is then exact.
    constexpr long double Shift = 0x1.8p63L;
    const long double held = value < -Limit ? -Limit : (value < Limit ? value : Limit);
    const volatile long double shifted = held + Shift;
    return static_cast<int>(shifted - Shift);
}
