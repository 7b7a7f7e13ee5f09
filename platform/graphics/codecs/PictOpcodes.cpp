/*
 * Tells the PICT reader how to step over opcodes that draw no pixels, and which opcodes are
 * reserved. SkipOpcodeData finds each opcode's data size from opcode ranges and a table of fixed
 * sizes. Data can be a fixed count of bytes, a 16- or 32-bit length, text after a fixed prefix, or
 * a region or polygon whose size word counts itself. Skips go through the shared BigEndianReader,
 * so a skip past the end still returns true and shows only in the reader's overrun flag, which the
 * caller must check. An opcode of unknown size gives false.
 */
#include "platform/graphics/codecs/PictOpcodes.h"

#include "platform/graphics/codecs/PictFormat.h"

#include <cstddef>

namespace Pict {

bool SkipSized(BigEndianReader& in)
{
    const std::uint16_t size = in.U16();
    // A size below 2 cannot cover even its own size word, so it is refused.
    if (size < 2)
        return false;
    in.Skip(size - 2u);
    return !in.Overran();
}

bool SkipOpcodeData(std::uint16_t op, BigEndianReader& in)
{
    const auto skip = [&](std::size_t count) {
        in.Skip(count);
        return true;
    };
    const auto skipWordSized = [&] { return skip(in.U16()); };
    const auto skipLongSized = [&] { return skip(in.U32()); };
    const auto skipText = [&](std::size_t before) {
        in.Skip(before);
        return skip(in.U8());
    };
    if (op >= 0x8100)
        return skipLongSized();
    if (op >= 0x8000)
        return true;
    // Opcodes from 0x0100 to 0x7FFF carry twice their high byte in data bytes, so 0x0C00 skips 24.
    if (op >= 0x0100)
        return skip((op >> 8) * 2u);
    if (op >= 0xD0)
        return skipLongSized();
    if (op >= 0xB0)
        return true;
    if (op >= 0xA2 || (op >= 0x92 && op <= 0x97) || (op >= 0x9C && op <= 0x9F))
        return skipWordSized();
    // A long comment has a 2-byte field before its word-sized data.
    if (op == Pict::LongComment) {
        in.Skip(2);
        return skipWordSized();
    }
    if (op == Pict::ShortComment)
        return skip(2);
    if (op >= 0x88)
        return true;
    if (op >= 0x70 && (op & 0x0F) < 0x08)
        return SkipSized(in); // polygons and regions
    if (op >= 0x70)
        return true;
    if (op >= 0x30) {
        // Rectangles, rounded rectangles, ovals and arcs: drawn with a new
        // shape, or again with the last one (an arc's angles are new even
        // then).
        const bool again = (op & 0x0F) >= 0x08;
        if (op >= 0x60)
            return skip(again ? 4 : 12);
        return skip(again ? 0 : 8);
    }
    switch (op) {
    case Pict::NoOp: case 0x17: case 0x18: case 0x19: case 0x1C: case 0x1E:
        return true;
    case Pict::Clip:
        return SkipSized(in);
    case 0x04:
        return skip(1);
    case 0x03: case 0x05: case 0x08: case 0x0D: case 0x15: case 0x16: case 0x23:
        return skip(2);
    case 0x06: case 0x07: case 0x0B: case 0x0C: case 0x0E: case 0x0F: case 0x21:
        return skip(4);
    case 0x1A: case 0x1B: case 0x1D: case 0x1F: case 0x22:
        return skip(6);
    case 0x02: case 0x09: case 0x0A: case 0x10: case 0x20:
        return skip(8);
    case 0x2D:
        return skip(10);
    case 0x24: case 0x25: case 0x26: case 0x27: case 0x2C: case 0x2E: case 0x2F:
        return skipWordSized();
    case 0x28:
        return skipText(4);
    case 0x29: case 0x2A:
        return skipText(1);
    case 0x2B:
        return skipText(2);
    default:
        return false; // patterns and anything unknown
    }
}

bool IsReserved(std::uint16_t op)
{
    // Every family of shapes, polygons and regions ends in three opcodes
    // that draw with a new shape and three that draw with the last one, all
    // reserved.
    if (op >= 0x30 && op <= 0x8F)
        return (op & 0x07) >= 5;
    if (op >= 0x8000)
        return op != CompressedQuickTime && op != UncompressedQuickTime;
    if (op >= 0x0100)
        return op != HeaderOp;
    return (op >= 0x17 && op <= 0x19) || (op >= 0x24 && op <= 0x27) || op == 0x2F || (op >= 0x92 && op <= 0x97) ||
           (op >= 0x9C && op <= 0x9F) || (op >= 0xA2 && op != EndOfPicture);
}

}
