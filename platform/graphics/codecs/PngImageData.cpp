/*
 * Presents the image data chunks' contents, held as spans into the file, as one stream: the
 * constructor sums their sizes, Joined gives a single span, and CopyOut gathers any range across
 * chunk borders.
 */
#include "platform/graphics/codecs/PngImageData.h"

#include <algorithm>
#include <utility>

PngImageData::PngImageData(std::vector<std::span<const std::uint8_t>> pieces)
    : m_pieces(std::move(pieces))
{
    for (const auto& piece : m_pieces)
        m_size += piece.size();
}

std::span<const std::uint8_t> PngImageData::Joined(std::vector<std::uint8_t>& buffer) const
{
    for (const auto& piece : m_pieces) {
        if (piece.size() == m_size)
            return piece;
    }
    buffer.resize(m_size);
    CopyOut(0, m_size, buffer.data());
    return buffer;
}

void PngImageData::CopyOut(std::size_t offset, std::size_t count, std::uint8_t* out) const
{
    for (const auto& piece : m_pieces) {
        if (count == 0)
            return;
        // Pieces wholly before the offset are skipped, each shrinking the offset; after the first
        // copy, each later piece is read from its start.
        if (offset >= piece.size()) {
            offset -= piece.size();
            continue;
        }
        const std::size_t taken = std::min(count, piece.size() - offset);
        out = std::copy_n(piece.begin() + static_cast<std::ptrdiff_t>(offset), taken, out);
        count -= taken;
        offset = 0;
    }
}
