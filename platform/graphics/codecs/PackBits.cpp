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

namespace {

// Decodes packets into the output: up to its end, dropping what the last
// packet holds beyond it, or, exactly, every packet of the code, none of
// which may reach beyond the output.
bool Decode(std::span<const std::uint8_t> coded, std::span<std::uint8_t> output, bool exactly)
{
    std::size_t in = 0;
    std::size_t out = 0;
    while (exactly ? in < coded.size() : out < output.size()) {
        if (in >= coded.size())
            return false;
        const auto header = static_cast<std::int8_t>(coded[in++]);
        if (header == -128)
            continue;
        const bool literal = header >= 0;
        const std::size_t count = literal ? static_cast<std::size_t>(header) + 1 : static_cast<std::size_t>(1 - header);
        const std::size_t length = literal ? count : 1;
        if (in + length > coded.size() || (exactly && out + count > output.size()))
            return false;
        const std::size_t kept = std::min(count, output.size() - out);
        const auto to = output.begin() + static_cast<std::ptrdiff_t>(out);
        if (literal)
            std::copy_n(coded.begin() + static_cast<std::ptrdiff_t>(in), kept, to);
        else
            std::fill_n(to, kept, coded[in]);
        in += length;
        out += kept;
    }
    return out == output.size();
}

}

bool PackBitsDecode(std::span<const std::uint8_t> coded, std::span<std::uint8_t> output)
{
    return Decode(coded, output, false);
}

bool PackBitsDecodeExactly(std::span<const std::uint8_t> coded, std::span<std::uint8_t> output)
{
    return Decode(coded, output, true);
}
