#pragma once

// The capture tool deflates its PNG in horizontal strips, each on a thread of
// its own, and joins them into the one zlib stream that PNG expects: every
// strip but the last ends with an empty stored block, on a byte boundary, and
// no strip refers back into another. The strip table records where each
// strip after the first begins, so that a reader can inflate the strips side
// by side too. The first strip begins at row 0, right behind the zlib header.
//
// The table travels in a chunk of its own, before the image data: ancillary
// and private, so that other readers skip it, and unsafe to copy, so that an
// editor that rewrites the image data drops it with the offsets it would
// falsify. Its data is one entry of two big-endian 32-bit numbers for each
// strip after the first: the strip's first row, and the offset in the zlib
// stream (the image data chunks' contents joined, header included) of its
// first byte.

#include "platform/graphics/codecs/BigEndian.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace PngStripTable {

inline constexpr char ChunkType[] = "stRP";
inline constexpr std::size_t EntryBytes = 8;

struct StripStart {
    std::uint32_t row = 0;
    std::uint32_t streamOffset = 0;
};

inline std::vector<std::uint8_t> Encode(std::span<const StripStart> starts)
{
    std::vector<std::uint8_t> data;
    BigEndianWriter out(data);
    for (const StripStart& start : starts) {
        out.U32(start.row);
        out.U32(start.streamOffset);
    }
    return data;
}

// The entries as they stand; nothing when the data does not divide into
// entries. Whether they fit the picture is for the reader to judge.
inline std::optional<std::vector<StripStart>> Decode(std::span<const std::uint8_t> data)
{
    if (data.empty() || data.size() % EntryBytes != 0)
        return std::nullopt;
    std::vector<StripStart> starts(data.size() / EntryBytes);
    BigEndianReader in(data);
    for (StripStart& start : starts) {
        start.row = in.U32();
        start.streamOffset = in.U32();
    }
    return starts;
}

} // namespace PngStripTable
