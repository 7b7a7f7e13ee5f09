#pragma once

#include "platform/graphics/codecs/PngLayout.h"

#include <cstdint>
#include <span>
#include <vector>

// A PNG's inflated image data, a filter type byte and the filtered bytes for
// each row, restored in place and written into an image's pixels. Separate
// runs of rows may be decoded on separate threads at once.
class PngRows {
public:
    // The image is one that the layout made, and is not touched elsewhere
    // while its rows are decoded.
    PngRows(const PngLayout& layout, std::span<std::uint8_t> data, QImage& image);

    // The bytes of rows [first, end), filter type bytes included.
    std::span<std::uint8_t> Span(int first, int end) const;
    std::uint8_t FilterType(int row) const { return m_data[Offset(row)]; }
    // Restores rows [first, end) and writes their pixels; the row above the
    // first must be restored already. False at a filter type that PNG does
    // not have.
    bool Decode(int first, int end);

private:
    std::size_t Offset(int row) const { return static_cast<std::size_t>(row) * (m_layout.RowBytes() + 1); }

    const PngLayout& m_layout;
    std::span<std::uint8_t> m_data;
    uchar* m_pixels;
    std::size_t m_pixelRowBytes;
    std::vector<std::uint8_t> m_zeros;
};
