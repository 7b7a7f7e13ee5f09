/*
 * Walks a PNG file's chunks in order and gathers the parts that the PNG reader takes. FindPngParts
 * checks the signature and requires IHDR first. Before the first IDAT, TakeChunkBeforeImageData
 * places PLTE, tRNS and the strip table. It then collects the run of IDAT chunks and stops at an
 * empty IEND that ends the bytes. NextChunk reads each chunk through one BigEndianReader, checking
 * its length bound and its CRC, and every refusal leaves its cause in the caller's string.
 */
#include "platform/graphics/codecs/PngChunks.h"

#include "platform/graphics/codecs/BigEndian.h"
#include "platform/graphics/codecs/PngStripTable.h"

#include <libdeflate.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr std::array<std::uint8_t, 8> Signature { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
constexpr std::size_t HeaderLength = 13;
// PNG limits a chunk's length to 2^31 - 1; a larger field is refused before any bytes are taken
// for it.
constexpr std::uint32_t MaxChunkLength = 0x7fffffff;

struct Chunk {
    char type[5] {};
    std::span<const std::uint8_t> data;

    bool Is(const char* name) const { return std::memcmp(type, name, 4) == 0; }
};

// The chunk at the reader's position, moving past it; nothing, and the cause,
// for one that runs past the end or whose CRC does not hold.
std::optional<Chunk> NextChunk(BigEndianReader& in, std::string& cause)
{
    if (in.Remaining() == 0) {
        cause = "the file ends before its end chunk";
        return std::nullopt;
    }
    const std::uint32_t length = in.U32();
    if (length > MaxChunkLength) {
        cause = "a chunk's length is out of range";
        return std::nullopt;
    }
    // The type and data are taken together so that one CRC check covers both; with the length at
    // most 0x7fffffff, 4 + length cannot wrap in size_t.
    const auto typeAndData = in.Bytes(4 + std::size_t { length });
    const std::uint32_t crc = in.U32();
    // Both the data and the CRC are read before this one check for a chunk that runs short.
    if (in.Overran()) {
        cause = "a chunk runs past the end of the file";
        return std::nullopt;
    }
    Chunk chunk;
    std::copy_n(typeAndData.begin(), 4, chunk.type);
    chunk.data = typeAndData.subspan(4);
    // As PNG lays it out, the CRC covers the type and data but not the length; seed 0 starts a
    // fresh CRC.
    if (libdeflate_crc32(0, typeAndData.data(), typeAndData.size()) != crc) {
        cause = std::string("the CRC of ") + chunk.type + " does not hold";
        return std::nullopt;
    }
    return chunk;
}

PngHeader ReadHeader(std::span<const std::uint8_t> data)
{
    BigEndianReader in(data);
    PngHeader header;
    header.width = in.U32();
    header.height = in.U32();
    header.bitDepth = in.U8();
    header.colourType = in.U8();
    header.compression = in.U8();
    header.filter = in.U8();
    header.interlace = in.U8();
    return header;
}

// Takes a chunk that may come before the image data into its place in the
// parts; false, and the cause, for any other chunk or one that comes twice
// or out of its order.
bool TakeChunkBeforeImageData(const Chunk& chunk, PngParts& parts, std::string& cause)
{
    std::span<const std::uint8_t>* place = nullptr;
    // PLTE is taken only while no tRNS has been seen, so a PLTE behind tRNS is refused; a tRNS
    // without PLTE is taken.
    if (chunk.Is("PLTE") && parts.transparency.empty())
        place = &parts.palette;
    else if (chunk.Is("tRNS"))
        place = &parts.transparency;
    else if (chunk.Is(PngStripTable::ChunkType))
        place = &parts.stripTable;
    // A chunk seen a second time, an empty one, and any chunk not named above are all refused.
    // Since empty stands for absent, an empty chunk could not be told from a missing one.
    if (!place || !place->empty() || chunk.data.empty()) {
        cause = std::string("the file holds a ") + chunk.type + " chunk where the reader takes none";
        return false;
    }
    *place = chunk.data;
    return true;
}

} // namespace

bool HasPngSignature(std::span<const std::uint8_t> bytes)
{
    return bytes.size() >= Signature.size() && std::equal(Signature.begin(), Signature.end(), bytes.begin());
}

std::optional<PngParts> FindPngParts(std::span<const std::uint8_t> bytes, std::string& cause)
{
    if (!HasPngSignature(bytes)) {
        cause = "the file does not start with the PNG signature";
        return std::nullopt;
    }
    BigEndianReader in(bytes, Signature.size());
    PngParts parts;
    const auto header = NextChunk(in, cause);
    if (!header)
        return std::nullopt;
    if (!header->Is("IHDR") || header->data.size() != HeaderLength) {
        cause = "the file does not start with its header chunk";
        return std::nullopt;
    }
    parts.header = ReadHeader(header->data);
    // The loop ends only by a return or when NextChunk fails and leaves its cause; bytes that run
    // out before IEND give the cause from its first check.
    while (const auto chunk = NextChunk(in, cause)) {
        if (chunk->Is("IDAT")) {
            parts.imageData.push_back(chunk->data);
        } else if (chunk->Is("IEND") && !parts.imageData.empty()) {
            if (!chunk->data.empty() || in.Remaining() != 0) {
                cause = "the file goes on behind its end chunk";
                return std::nullopt;
            }
            return parts;
        } else if (!parts.imageData.empty()) {
            cause = std::string("a ") + chunk->type + " chunk follows the image data";
            return std::nullopt;
        } else if (!TakeChunkBeforeImageData(*chunk, parts, cause)) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}
