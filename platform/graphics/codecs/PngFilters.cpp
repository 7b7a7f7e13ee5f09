/*
 * Reverses the five PNG row filters in place, one row at a time. Unfilter adds back each byte's
 * predictor, built from the already restored byte step positions to its left and from the restored
 * row above. UsesRowAbove tells the caller which types need that row, so rows must be undone from
 * the top down. An unknown type returns false and leaves the row as it was.
 */
#include "platform/graphics/codecs/PngFilters.h"

#include <cstdlib>

namespace {

enum FilterType : std::uint8_t { None = 0, Sub = 1, Up = 2, Average = 3, Paeth = 4 };

std::uint8_t PaethPredictor(int left, int above, int aboveLeft)
{
    // Paeth takes whichever of left, above and aboveLeft is nearest to left + above - aboveLeft,
    // with ties going to left, then above. Left 10, above 20, aboveLeft 15 give an estimate of 15
    // and distances 5, 5, 0, so aboveLeft wins.
    const int estimate = left + above - aboveLeft;
    const int toLeft = std::abs(estimate - left);
    const int toAbove = std::abs(estimate - above);
    const int toAboveLeft = std::abs(estimate - aboveLeft);
    if (toLeft <= toAbove && toLeft <= toAboveLeft)
        return static_cast<std::uint8_t>(left);
    return static_cast<std::uint8_t>(toAbove <= toAboveLeft ? above : aboveLeft);
}

// Sub adds to each byte the one a pixel to its left. The running sums stay in
// registers: reading each back from the row just written would wait on every
// store.
template <std::size_t Step>
void UndoSub(std::uint8_t* bytes, std::size_t length)
{
    std::uint8_t left[Step] {};
    // Bytes of a partial last step stay as they are. The first pixel's bytes are added to zero,
    // since nothing lies to their left.
    for (std::size_t i = 0; i + Step <= length; i += Step) {
        for (std::size_t channel = 0; channel < Step; ++channel) {
            left[channel] = static_cast<std::uint8_t>(left[channel] + bytes[i + channel]);
            bytes[i + channel] = left[channel];
        }
    }
}

void UndoSub(std::uint8_t* bytes, std::size_t length, std::size_t step)
{
    switch (step) {
    case 1:
        return UndoSub<1>(bytes, length);
    case 2:
        return UndoSub<2>(bytes, length);
    case 3:
        return UndoSub<3>(bytes, length);
    // Any step other than 1, 2 or 3 is undone as 4.
    default:
        return UndoSub<4>(bytes, length);
    }
}

} // namespace

bool PngFilters::UsesRowAbove(std::uint8_t type)
{
    return type == Up || type == Average || type == Paeth;
}

// above is read only for Up, Average and Paeth, and must then hold at least as many bytes as the
// row.
bool PngFilters::Unfilter(std::uint8_t type, std::span<std::uint8_t> row, const std::uint8_t* above, std::size_t step)
{
    std::uint8_t* bytes = row.data();
    const std::size_t length = row.size();
    switch (type) {
    case None:
        return true;
    case Sub:
        UndoSub(bytes, length, step);
        return true;
    case Up:
        for (std::size_t i = 0; i < length; ++i)
            bytes[i] = static_cast<std::uint8_t>(bytes[i] + above[i]);
        return true;
    case Average:
        for (std::size_t i = 0; i < length; ++i) {
            // The sum is taken in int before halving, so 255 + 255 does not wrap and gives a
            // predictor of 255.
            const int left = i >= step ? bytes[i - step] : 0;
            bytes[i] = static_cast<std::uint8_t>(bytes[i] + ((left + above[i]) >> 1));
        }
        return true;
    case Paeth:
        for (std::size_t i = 0; i < length; ++i) {
            const int left = i >= step ? bytes[i - step] : 0;
            const int aboveLeft = i >= step ? above[i - step] : 0;
            bytes[i] = static_cast<std::uint8_t>(bytes[i] + PaethPredictor(left, above[i], aboveLeft));
        }
        return true;
    default:
        return false;
    }
}
