#pragma once

#include <limits>

#include "pendulum_model.h"

namespace PixelRounding {

inline constexpr Extended Limit = 1 << 20;

// 1.5 * 2^(digits - 1): at this magnitude the mantissa has no fraction bits left, and every
// value within Limit of it keeps that exponent.
constexpr Extended IntegerShift() {
    Extended shift = 1.5;
    for (int bit = 1; bit < std::numeric_limits<Extended>::digits; ++bit) shift *= 2;
    return shift;
}

inline constexpr Extended Shift = IntegerShift();
static_assert(Shift / 4 > Limit, "the shift must dwarf every held value");

}  // namespace PixelRounding

// Nearest integer, halves to the even neighbour, in the precision of Extended. Values beyond a
// million pixels, and NaN, are held at that distance: far outside every drawing area, and small
// enough that the canvas arithmetic cannot overflow.
inline int RoundToPixel(Extended value) {
    using PixelRounding::Limit;
    using PixelRounding::Shift;
    const Extended held = value < -Limit ? -Limit : (value < Limit ? value : Limit);
    // The addition rounds to an integer, ties to even; the subtraction is then exact.
    const volatile Extended shifted = held + Shift;
    return static_cast<int>(shifted - Shift);
}
