#pragma once

// Building PNG files chunk by chunk in tests, and taking them apart: files
// with exactly the layout, the chunks and the faults that a test asks for.

#include <zlib.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct PngTestChunk {
    std::string type;
    std::string data;
};

inline std::string BigEndian32(std::uint32_t value)
{
    return { static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8), static_cast<char>(value) };
}

inline std::uint32_t ReadBigEndian32(const std::string& bytes, std::size_t at)
{
    return std::uint32_t { static_cast<std::uint8_t>(bytes[at]) } << 24 | std::uint32_t { static_cast<std::uint8_t>(bytes[at + 1]) } << 16 |
           std::uint32_t { static_cast<std::uint8_t>(bytes[at + 2]) } << 8 | static_cast<std::uint8_t>(bytes[at + 3]);
}

// A chunk as it stands in a file: length, type, data and a CRC that holds.
inline std::string ChunkBytes(const PngTestChunk& chunk)
{
    const std::string typeAndData = chunk.type + chunk.data;
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(typeAndData.data()), static_cast<uInt>(typeAndData.size()));
    return BigEndian32(static_cast<std::uint32_t>(chunk.data.size())) + typeAndData + BigEndian32(static_cast<std::uint32_t>(crc));
}

inline const std::string PngSignature { "\x89PNG\r\n\x1a\n", 8 };

inline std::string PngOf(const std::vector<PngTestChunk>& chunks)
{
    std::string png = PngSignature;
    for (const PngTestChunk& chunk : chunks)
        png += ChunkBytes(chunk);
    return png;
}

// The chunks of a well-formed file, in order.
inline std::vector<PngTestChunk> ChunksOf(const std::string& png)
{
    std::vector<PngTestChunk> chunks;
    for (std::size_t at = PngSignature.size(); at + 12 <= png.size();) {
        const std::uint32_t length = ReadBigEndian32(png, at);
        chunks.push_back({ png.substr(at + 4, 4), png.substr(at + 8, length) });
        at += 12 + length;
    }
    return chunks;
}

inline PngTestChunk HeaderChunk(std::uint32_t width, std::uint32_t height, int bitDepth, int colourType, int interlace = 0)
{
    return { "IHDR", BigEndian32(width) + BigEndian32(height) + std::string { static_cast<char>(bitDepth), static_cast<char>(colourType), 0, 0, static_cast<char>(interlace) } };
}

// The zlib stream of rows given with their filter type bytes.
inline std::string Deflated(const std::string& rows)
{
    std::vector<Bytef> out(compressBound(static_cast<uLong>(rows.size())));
    uLongf length = static_cast<uLongf>(out.size());
    compress(out.data(), &length, reinterpret_cast<const Bytef*>(rows.data()), static_cast<uLong>(rows.size()));
    return { reinterpret_cast<const char*>(out.data()), length };
}

inline std::span<const std::uint8_t> BytesOf(const std::string& file)
{
    return { reinterpret_cast<const std::uint8_t*>(file.data()), file.size() };
}
