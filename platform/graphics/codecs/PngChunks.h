#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The fields of a PNG's IHDR chunk, as the file gives them.
struct PngHeader {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint8_t bitDepth = 0;
    std::uint8_t colourType = 0;
    std::uint8_t compression = 0;
    std::uint8_t filter = 0;
    std::uint8_t interlace = 0;
};

// The chunks of a PNG file that the PNG reader takes. A file that holds any
// other chunk is left to QtGui: the chunks that QtGui reads put something
// more into the image it gives (a colour space, texts, a resolution, an
// offset), and what it makes of the rest is for it to judge.
struct PngParts {
    PngHeader header;
    // The contents of PLTE, tRNS and the strip table; empty when absent.
    std::span<const std::uint8_t> palette;
    std::span<const std::uint8_t> transparency;
    std::span<const std::uint8_t> stripTable;
    // The contents of the IDAT chunks, in order.
    std::vector<std::span<const std::uint8_t>> imageData;
};

// The parts of a file laid out as the reader takes it: the signature; IHDR;
// at most one each of PLTE, tRNS (behind PLTE) and the strip table; a run of
// IDAT chunks; an empty IEND that ends the bytes. Every chunk must be whole,
// with its CRC. Nothing, and the cause, for any other file.
std::optional<PngParts> FindPngParts(std::span<const std::uint8_t> bytes, std::string& cause);

// Whether the bytes start with the PNG signature.
bool HasPngSignature(std::span<const std::uint8_t> bytes);
