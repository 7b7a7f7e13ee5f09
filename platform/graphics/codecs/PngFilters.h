#pragma once

#include <cstdint>
#include <span>

// PNG's row filters: each row's bytes are stored as differences from a
// prediction out of the bytes to its left and the row above.
namespace PngFilters {

// Whether a row of this filter type is predicted from the row above.
bool UsesRowAbove(std::uint8_t type);

// Restores a row's bytes in place, given the row above as restored (all zeros
// above the first row) and the distance back to the byte on the left. False
// for a filter type that PNG does not have.
bool Unfilter(std::uint8_t type, std::span<std::uint8_t> row, const std::uint8_t* above, std::size_t step);

} // namespace PngFilters
