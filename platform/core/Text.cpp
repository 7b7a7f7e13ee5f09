/*
 * Implements the UTF-8 text helpers: formatting and parsing numbers, counting code points,
 * comparing without regard to case through Qt's QString, and converting reals to 32-bit integers
 * with saturation.
 */
#include "platform/core/Text.h"

#include <QString>

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

std::string Str(std::int64_t value)
{
    return std::to_string(value);
}

double Val(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // from_chars reads digits, fraction and exponent but accepts neither a
    // leading sign nor "inf" and "nan" forms that we must not take as numbers.
    if (i >= text.size() || !(std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == '.'))
        return 0.0;
    double value = 0.0;
    // For "  -1.5e2x", the blanks are skipped and the minus is read; from_chars then reads "1.5e2"
    // and stops at x, giving -150.
    const auto result = std::from_chars(text.data() + i, text.data() + text.size(), value,
                                        std::chars_format::general);
    // A number too large for a double, such as "1e999", gives infinity with its sign rather than
    // 0.
    if (result.ec == std::errc::result_out_of_range)
        value = std::numeric_limits<double>::infinity();
    else if (result.ec != std::errc{})
        return 0.0;
    return negative ? -value : value;
}

std::int32_t Len(std::string_view text)
{
    std::int32_t count = 0;
    for (unsigned char c : text) {
        // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so "é", two bytes,
        // counts as 1.
        if ((c & 0xC0) != 0x80)
            ++count;
    }
    return count;
}

int RuntimeStringCompare(std::string_view a, std::string_view b)
{
    return QString::compare(QString::fromUtf8(a.data(), static_cast<qsizetype>(a.size())),
                            QString::fromUtf8(b.data(), static_cast<qsizetype>(b.size())),
                            Qt::CaseInsensitive);
}

bool SameText(std::string_view a, std::string_view b)
{
    return RuntimeStringCompare(a, b) == 0;
}

std::int32_t RealToInt32(double value)
{
    if (std::isnan(value))
        return 0;
    constexpr double lowest = std::numeric_limits<std::int32_t>::min();
    constexpr double highest = std::numeric_limits<std::int32_t>::max();
    // The tests are made in double before any cast, so 2147483647.5 saturates at the maximum
    // instead of overflowing the conversion.
    if (value <= lowest)
        return std::numeric_limits<std::int32_t>::min();
    if (value >= highest)
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::trunc(value));
}
