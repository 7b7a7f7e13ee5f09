#pragma once

// PackBits, the run-length coding of QuickDraw's pixel rows: a header byte n
// of 0 to 127 is followed by n + 1 literal bytes; one of -1 to -127 by one
// byte that stands 1 - n times; -128 is skipped.

#include <cstdint>
#include <span>
#include <vector>

// Appends the coded form of the bytes.
void PackBitsEncode(std::span<const std::uint8_t> bytes, std::vector<std::uint8_t>& coded);

// Fills the whole output from the coded bytes; false when they end before it
// is full. Bytes beyond the output's end are dropped.
bool PackBitsDecode(std::span<const std::uint8_t> coded, std::span<std::uint8_t> output);

// Fills the output from all of the coded bytes; false unless their packets
// are whole and add up to exactly the output's size.
bool PackBitsDecodeExactly(std::span<const std::uint8_t> coded, std::span<std::uint8_t> output);
