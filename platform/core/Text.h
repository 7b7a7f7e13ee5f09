#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The framework's text functions. Texts are UTF-8.

// Decimal text of an integer: Str(-12) is "-12".
std::string Str(std::int64_t value);

// The number at the start of a text: leading blanks are skipped, then an
// optional sign, digits, an optional fraction and an optional exponent are
// read. 0 when the text does not start with a number ("", "abc", "-").
double Val(std::string_view text);

// Number of characters (code points), not bytes.
std::int32_t Len(std::string_view text);

// Compares two texts without regard to letter case: 0 when equal, negative
// when a sorts before b, positive after.
int RuntimeStringCompare(std::string_view a, std::string_view b);

// True when the texts are equal without regard to letter case.
bool SameText(std::string_view a, std::string_view b);

// Real to 32-bit integer: the fraction is cut off (towards zero); values
// beyond the 32-bit range saturate at its bounds; NaN gives 0.
std::int32_t RealToInt32(double value);
