/*
 * Checks that bytes form a complete PNG by walking its chunks from the signature to IEND and
 * checking each chunk's length and CRC.
 */
#include "platform/commands/screencapture/PngCheck.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr std::array<std::uint8_t, 8> Signature = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
constexpr std::size_t HeaderLength = 13;

std::uint32_t BigEndian32(const std::uint8_t* bytes)
{
    return std::uint32_t { bytes[0] } << 24 | std::uint32_t { bytes[1] } << 16 | std::uint32_t { bytes[2] } << 8 | bytes[3];
}

} // namespace

bool IsWholePng(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < Signature.size() || !std::equal(Signature.begin(), Signature.end(), bytes.begin()))
        return false;
    bytes = bytes.subspan(Signature.size());
    bool first = true;
    while (bytes.size() >= 12) {
        const std::uint32_t length = BigEndian32(bytes.data());
        // A chunk needs 12 bytes beside its data (length, type, CRC); comparing the length with
        // the remainder minus 12 cannot overflow.
        if (length > bytes.size() - 12)
            return false;
        const std::uint8_t* type = bytes.data() + 4;
        const std::uint32_t stored = BigEndian32(type + 4 + length);
        // The CRC covers the type and the data, not the length.
        const auto computed = crc32(crc32(0, nullptr, 0), type, 4 + length);
        if (computed != stored)
            return false;
        if (first && (std::memcmp(type, "IHDR", 4) != 0 || length != HeaderLength))
            return false;
        // Any bytes after IEND are not checked.
        if (std::memcmp(type, "IEND", 4) == 0)
            return true;
        first = false;
        bytes = bytes.subspan(12 + length);
    }
    return false;
}
