#include "platform/graphics/codecs/PackBits.h"

#include <algorithm>

namespace {
constexpr std::size_t LongestPacket = 128;

// The length of the run of equal bytes that starts at the position, up to
// one packet's worth.
std::size_t RunLength(std::span<const std::uint8_t> bytes, std::size_t at)
{
    std::size_t length = 1;
    while (at + length < bytes.size() && length < LongestPacket && bytes[at + length] == bytes[at])
        ++length;
    return length;
}
}

void PackBitsEncode(std::span<const std::uint8_t> bytes, std::vector<std::uint8_t>& coded)
{
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t run = RunLength(bytes, at);
        if (run >= 3) {
            coded.push_back(static_cast<std::uint8_t>(1 - static_cast<int>(run)));
            coded.push_back(bytes[at]);
            at += run;
            continue;
        }
        // Literal bytes up to the next run worth coding as one.
        std::size_t end = at;
        while (end < bytes.size() && end - at < LongestPacket && RunLength(bytes, end) < 3)
            ++end;
        coded.push_back(static_cast<std::uint8_t>(end - at - 1));
        coded.insert(coded.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at),
                     bytes.begin() + static_cast<std::ptrdiff_t>(end));
        at = end;
    }
}

bool PackBitsDecode(std::span<const std::uint8_t> coded, std::span<std::uint8_t> output)
{
    std::size_t in = 0;
    std::size_t out = 0;
    while (out < output.size()) {
        if (in >= coded.size())
            return false;
        const auto header = static_cast<std::int8_t>(coded[in++]);
        if (header >= 0) {
            const std::size_t count = static_cast<std::size_t>(header) + 1;
            if (in + count > coded.size())
                return false;
            const std::size_t kept = std::min(count, output.size() - out);
            std::copy_n(coded.begin() + static_cast<std::ptrdiff_t>(in), kept,
                        output.begin() + static_cast<std::ptrdiff_t>(out));
            in += count;
            out += kept;
        } else if (header != -128) {
            if (in >= coded.size())
                return false;
            const std::size_t count = static_cast<std::size_t>(1 - header);
            const std::size_t kept = std::min(count, output.size() - out);
            std::fill_n(output.begin() + static_cast<std::ptrdiff_t>(out), kept, coded[in++]);
            out += kept;
        }
    }
    return true;
}
