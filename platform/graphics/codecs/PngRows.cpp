/*
 * Restores rows of the inflated buffer and writes them into the image; each row's offset is its
 * number times its length plus one for its filter type byte.
 */
#include "platform/graphics/codecs/PngRows.h"

#include "platform/graphics/codecs/PngFilters.h"

PngRows::PngRows(const PngLayout& layout, std::span<std::uint8_t> data, QImage& image)
    : m_layout(layout)
    , m_data(data)
    // Taken once here: a QImage's non-const accessors are not safe to call
    // from several threads at once.
    , m_pixels(image.bits())
    , m_pixelRowBytes(static_cast<std::size_t>(image.bytesPerLine()))
    , m_zeros(layout.RowBytes())
{
}

std::span<std::uint8_t> PngRows::Span(int first, int end) const
{
    return m_data.subspan(Offset(first), Offset(end) - Offset(first));
}

bool PngRows::Decode(int first, int end)
{
    const std::size_t rowBytes = m_layout.RowBytes();
    for (int y = first; y < end; ++y) {
        std::uint8_t* row = m_data.data() + Offset(y);
        // Row 0 is predicted from zeros, and any other row from the previous row's restored bytes,
        // which end right before this row's filter type byte.
        const std::uint8_t* above = y == 0 ? m_zeros.data() : row - rowBytes;
        if (!PngFilters::Unfilter(row[0], { row + 1, rowBytes }, above, m_layout.FilterStep()))
            return false;
        m_layout.ConvertRow(row + 1, m_pixels + static_cast<std::size_t>(y) * m_pixelRowBytes);
    }
    return true;
}
