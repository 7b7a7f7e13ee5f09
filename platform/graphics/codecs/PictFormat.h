#pragma once

// The numbers of the QuickDraw picture format that its writer and reader
// share.

#include <cstddef>
#include <cstdint>

namespace Pict {

constexpr std::size_t FileHeaderSize = 512;

// Opcodes of version 2 pictures; each is a 16-bit number, word-aligned.
enum Opcode : std::uint16_t {
    NoOp = 0x0000,
    Clip = 0x0001,
    Version = 0x0011,
    BitsRect = 0x0090,
    BitsRgn = 0x0091,
    PackBitsRect = 0x0098,
    PackBitsRgn = 0x0099,
    DirectBitsRect = 0x009A,
    DirectBitsRgn = 0x009B,
    ShortComment = 0x00A0,
    LongComment = 0x00A1,
    EndOfPicture = 0x00FF,
    HeaderOp = 0x0C00,
    CompressedQuickTime = 0x8200,
    UncompressedQuickTime = 0x8201,
};

constexpr std::uint16_t Version2 = 0x02FF;
constexpr std::int16_t ExtendedVersion2 = -2;

// The high bit of a record's row size marks a pixel map, not a bitmap; the
// next bit is reserved, so a row holds fewer than 0x4000 bytes.
constexpr std::uint16_t PixMapFlag = 0x8000;
constexpr std::uint16_t RowBytesMask = 0x3FFF;

// Base address that stands before a DirectBits record's pixel map.
constexpr std::uint32_t DirectBaseAddress = 0x000000FF;
constexpr std::uint16_t RGBDirect = 16;

// Pixel map packing: 1 unpacked, 2 without the pad byte, 3 16-bit words
// with PackBits, 4 each component's plane with PackBits.
constexpr std::uint16_t PackNone = 1;
constexpr std::uint16_t PackDropPad = 2;
constexpr std::uint16_t PackComponents = 4;

// Rows of fewer bytes are never packed; rows of more than this many bytes
// give their packed size in two bytes instead of one.
constexpr std::uint16_t SmallestPackedRow = 8;
constexpr std::uint16_t LargestShortCountRow = 250;

// 72 dots per inch as a 16.16 fixed-point number.
constexpr std::uint32_t FixedOne = 0x00010000;

constexpr std::uint16_t SourceCopy = 0;

}
