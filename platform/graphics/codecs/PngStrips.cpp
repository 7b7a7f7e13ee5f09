/*
 * Checks a strip table against the image data and inflates the strips side by side. Each task
 * inflates a strip as a raw deflate stream of its own and restores its rows at once unless its
 * first row needs the strip above. The strips' Adler-32 sums are then combined and checked against
 * the stream's, and only after that are the waiting strips restored.
 */
#include "platform/graphics/codecs/PngStrips.h"

#include "platform/core/ShareOutTasks.h"
#include "platform/graphics/codecs/LibdeflateHandles.h"
#include "platform/graphics/codecs/PngFilters.h"
#include "platform/graphics/codecs/PngStripTable.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace {

constexpr std::size_t ZlibHeaderBytes = 2;
constexpr std::size_t ChecksumBytes = 4;
// A final block of fixed codes that holds nothing but its end. Put behind a
// strip, which ends on a byte boundary between blocks, it makes the strip a
// whole deflate stream of its own.
constexpr std::array<std::uint8_t, 2> EmptyFinalBlock { 0x03, 0x00 };

struct Strip {
    enum class State { Waiting, Failed, Inflated, Decoded };

    int firstRow = 0;
    int endRow = 0;
    // Where its deflate data lies in the stream.
    std::size_t begin = 0;
    std::size_t end = 0;
    bool last = false;
    State state = State::Waiting;
    std::uint32_t adler = 0;
};

// Whether the stream starts with a zlib header for deflate with no preset
// dictionary, as PNG asks.
bool HasPlainZlibHeader(const PngImageData& data)
{
    std::array<std::uint8_t, ZlibHeaderBytes> header {};
    data.CopyOut(0, header.size(), header.data());
    const bool deflate = (header[0] & 0x0f) == 8 && header[0] >> 4 <= 7;
    const bool presetDictionary = header[1] & 0x20;
    // The two header bytes read as one big-endian number must be a multiple of 31: 78 9C gives
    // 30876, which is 996 times 31.
    return deflate && !presetDictionary && (header[0] * 256 + header[1]) % 31 == 0;
}

std::optional<std::vector<Strip>> PlanStrips(std::span<const std::uint8_t> table, int height, std::size_t streamSize, std::string& cause)
{
    const auto starts = PngStripTable::Decode(table);
    if (!starts) {
        cause = "the strip table does not divide into entries";
        return std::nullopt;
    }
    std::vector<Strip> strips(1);
    strips[0].begin = ZlibHeaderBytes;
    for (const PngStripTable::StripStart& start : *starts) {
        const Strip& previous = strips.back();
        // Rows and offsets must rise strictly, each row within the picture and each offset leaving
        // room for the checksum, so each strip has at least one row and one byte.
        if (start.row <= static_cast<std::uint32_t>(previous.firstRow) || start.row >= static_cast<std::uint32_t>(height) ||
            start.streamOffset <= previous.begin || start.streamOffset + ChecksumBytes >= streamSize) {
            cause = "the strip table does not fit the picture and its image data";
            return std::nullopt;
        }
        strips.push_back({ .firstRow = static_cast<int>(start.row), .begin = start.streamOffset });
    }
    // Each strip ends where the next begins: with height 100, a 1000-byte stream and one entry
    // (50, 400), strip 1 is rows 0 to 50 over bytes 2 to 400, and strip 2 is rows 50 to 100 over
    // bytes 400 to 996.
    for (std::size_t i = 0; i + 1 < strips.size(); ++i) {
        strips[i].endRow = strips[i + 1].firstRow;
        strips[i].end = strips[i + 1].begin;
    }
    strips.back().endRow = height;
    strips.back().end = streamSize - ChecksumBytes;
    strips.back().last = true;
    return strips;
}

bool Inflate(libdeflate_decompressor* decompressor, const PngImageData& data, Strip& strip, std::span<std::uint8_t> out,
             std::vector<std::uint8_t>& buffer)
{
    const std::size_t length = strip.end - strip.begin;
    // The buffer, reused for each strip a task inflates, gathers the strip across chunk borders
    // and makes room for the closing block.
    buffer.resize(length + (strip.last ? 0 : EmptyFinalBlock.size()));
    data.CopyOut(strip.begin, length, buffer.data());
    if (!strip.last)
        std::copy(EmptyFinalBlock.begin(), EmptyFinalBlock.end(), buffer.begin() + static_cast<std::ptrdiff_t>(length));
    std::size_t consumed = 0;
    std::size_t produced = 0;
    // Each call starts with an empty window, so a reference back before the strip's start fails;
    // all bytes must be consumed and exactly the strip's rows produced, filter bytes included.
    const auto result = libdeflate_deflate_decompress_ex(decompressor, buffer.data(), buffer.size(), out.data(), out.size(), &consumed, &produced);
    if (result != LIBDEFLATE_SUCCESS || consumed != buffer.size() || produced != out.size())
        return false;
    strip.adler = libdeflate_adler32(1, out.data(), out.size());
    return true;
}

std::uint32_t StoredChecksum(const PngImageData& data)
{
    std::array<std::uint8_t, ChecksumBytes> bytes {};
    data.CopyOut(data.Size() - ChecksumBytes, bytes.size(), bytes.data());
    // zlib stores its Adler-32 big-endian in the stream's last four bytes.
    return std::uint32_t { bytes[0] } << 24 | std::uint32_t { bytes[1] } << 16 | std::uint32_t { bytes[2] } << 8 | bytes[3];
}

} // namespace

bool InflateStripsSideBySide(const PngImageData& data, std::span<const std::uint8_t> table, PngRows& rows, int height,
                             unsigned threads, std::string& cause)
{
    if (data.Size() <= ZlibHeaderBytes + ChecksumBytes || !HasPlainZlibHeader(data)) {
        cause = "the image data does not start as a plain zlib stream";
        return false;
    }
    auto planned = PlanStrips(table, height, data.Size(), cause);
    if (!planned)
        return false;
    std::vector<Strip>& strips = *planned;

    ShareOutTasks(strips.size(), threads, [&] {
        // Each task function the factory makes owns a decompressor and a buffer, reused for every
        // strip it is given.
        return [&, decompressor = NewDecompressor(), buffer = std::vector<std::uint8_t>()](std::size_t i) mutable {
            Strip& strip = strips[i];
            if (!Inflate(decompressor.get(), data, strip, rows.Span(strip.firstRow, strip.endRow), buffer)) {
                strip.state = Strip::State::Failed;
            } else if (i > 0 && PngFilters::UsesRowAbove(rows.FilterType(strip.firstRow))) {
                // Its first row needs the last row of the strip above
                // restored: it waits until every strip is inflated.
                strip.state = Strip::State::Inflated;
            } else {
                // Strip 0's first row is predicted from zeros, and a first row whose filter
                // ignores the row above needs nothing from another strip, so these strips are
                // restored now.
                strip.state = rows.Decode(strip.firstRow, strip.endRow) ? Strip::State::Decoded : Strip::State::Failed;
            }
        };
    });

    // Starting from 1, the empty data's sum, each strip's sum is folded in with its byte length in
    // stream order, giving the sum of all the inflated data.
    uLong adler = adler32(0, nullptr, 0);
    for (std::size_t i = 0; i < strips.size(); ++i) {
        if (strips[i].state == Strip::State::Failed) {
            cause = "strip " + std::to_string(i + 1) + " of " + std::to_string(strips.size()) + " does not stand on its own";
            return false;
        }
        adler = adler32_combine(adler, strips[i].adler, static_cast<z_off_t>(rows.Span(strips[i].firstRow, strips[i].endRow).size()));
    }
    if (adler != StoredChecksum(data)) {
        cause = "the strips do not give the stream's checksum";
        return false;
    }
    // Waiting strips are restored from the top down, so the strip above each is already restored,
    // either by its task or earlier in this loop.
    for (const Strip& strip : strips) {
        if (strip.state == Strip::State::Inflated && !rows.Decode(strip.firstRow, strip.endRow)) {
            cause = "a row has a filter type that PNG does not have";
            return false;
        }
    }
    return true;
}
