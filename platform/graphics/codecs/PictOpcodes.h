#pragma once

// What the PICT reader knows of the opcodes that draw no pixels: how much
// data each carries, and which ones QuickDraw reserves.

#include "platform/graphics/codecs/BigEndian.h"

#include <cstdint>

namespace Pict {

// Skips a region or a polygon: its size word counts itself.
bool SkipSized(BigEndianReader& in);

// Skips the data of an opcode that draws no pixels; false for one whose size
// is not known.
bool SkipOpcodeData(std::uint16_t op, BigEndianReader& in);

// Whether QuickDraw reserves the opcode: it gives the opcode's data a size,
// so that older readers can skip it, but no meaning. No picture that a
// writer of today makes holds one.
bool IsReserved(std::uint16_t op);

}
