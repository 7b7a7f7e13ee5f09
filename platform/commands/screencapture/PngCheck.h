#pragma once

#include <cstdint>
#include <span>

// Whether the bytes are a whole PNG file: the signature, a header chunk
// first, every chunk complete with a matching checksum, up to the end
// chunk. A file cut short, or one in another format, is not.
bool IsWholePng(std::span<const std::uint8_t> bytes);
