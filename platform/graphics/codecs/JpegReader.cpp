/*
 * Checks that JPEG bytes form a whole file before Qt decodes them. IsComplete walks the segments
 * from the start-of-image marker and skips fill bytes. Standalone markers have no length, other
 * segments are skipped by their length, and a start-of-scan segment is followed by coded data up
 * to the next real marker. Only reaching end-of-image counts as complete.
 */
#include "platform/graphics/codecs/JpegReader.h"

#include "platform/graphics/codecs/QtImageReading.h"

namespace {
constexpr std::uint8_t MarkerStart = 0xFF;
constexpr std::uint8_t StartOfImage = 0xD8;
constexpr std::uint8_t EndOfImage = 0xD9;
constexpr std::uint8_t StartOfScan = 0xDA;

// Markers that stand alone, without a length: restarts and TEM.
bool Standalone(std::uint8_t marker)
{
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);
}

// Moves past a scan's coded data, which ends at the first marker other than
// a stuffed zero or a restart.
std::size_t SkipCodedData(std::span<const std::uint8_t> bytes, std::size_t at)
{
    // A 0xFF followed by zero is a stuffed data byte, and a restart marker continues the scan, so
    // both are passed over. Any other 0xFF ends the coded data.
    while (at < bytes.size()) {
        if (bytes[at] == MarkerStart && at + 1 < bytes.size() &&
            (bytes[at + 1] == 0x00 || (bytes[at + 1] >= 0xD0 && bytes[at + 1] <= 0xD7))) {
            at += 2;
        } else if (bytes[at] == MarkerStart) {
            break;
        } else {
            ++at;
        }
    }
    return at;
}
}

bool JpegReader::Recognizes(std::span<const std::uint8_t> bytes)
{
    return bytes.size() >= 3 && bytes[0] == MarkerStart && bytes[1] == StartOfImage && bytes[2] == MarkerStart;
}

bool JpegReader::IsComplete(std::span<const std::uint8_t> bytes)
{
    if (!Recognizes(bytes))
        return false;
    std::size_t at = 2;
    while (at < bytes.size()) {
        if (bytes[at] != MarkerStart)
            return false;
        while (at < bytes.size() && bytes[at] == MarkerStart)
            ++at;
        if (at >= bytes.size())
            return false;
        const std::uint8_t marker = bytes[at++];
        if (marker == EndOfImage)
            return true;
        if (Standalone(marker))
            continue;
        if (at + 2 > bytes.size())
            return false;
        // The two-byte length counts itself but not the marker, so a length of 16 read at position
        // 20 moves on to 36.
        const std::size_t length = (static_cast<std::size_t>(bytes[at]) << 8) | bytes[at + 1];
        if (length < 2 || at + length > bytes.size())
            return false;
        at += length;
        if (marker == StartOfScan)
            at = SkipCodedData(bytes, at);
    }
    return false;
}

Ref<Picture> JpegReader::Read(std::span<const std::uint8_t> bytes)
{
    if (!IsComplete(bytes))
        return nullptr;
    return ReadWithQt(bytes, "jpeg");
}
