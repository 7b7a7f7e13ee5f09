#pragma once

#include <cstdint>
#include <span>
#include <vector>

// The zlib stream that a PNG's IDAT chunks hold between them, read where it
// lies in the file.
class PngImageData {
public:
    explicit PngImageData(std::vector<std::span<const std::uint8_t>> pieces);

    std::size_t Size() const { return m_size; }
    // The whole stream in one span: the file's own bytes when one chunk holds
    // it, else a copy made into the buffer.
    std::span<const std::uint8_t> Joined(std::vector<std::uint8_t>& buffer) const;
    // Copies count bytes of the stream from the offset on.
    void CopyOut(std::size_t offset, std::size_t count, std::uint8_t* out) const;

private:
    std::vector<std::span<const std::uint8_t>> m_pieces;
    std::size_t m_size = 0;
};
