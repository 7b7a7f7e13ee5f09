/*
 * Turns a PNG file's bytes into QtGui's image, or into a cause for leaving the file to QtGui: the
 * chunks are found, a layout chosen, the image allocated, and the image data inflated into a
 * buffer of filtered rows that PngRows restores into the image. Strips are tried first when there
 * is a table and more than one thread.
 */
#include "platform/graphics/codecs/PngReader.h"

#include "platform/graphics/codecs/LibdeflateHandles.h"
#include "platform/graphics/codecs/PngChunks.h"
#include "platform/graphics/codecs/PngImageData.h"
#include "platform/graphics/codecs/PngLayout.h"
#include "platform/graphics/codecs/PngRows.h"
#include "platform/graphics/codecs/PngStrips.h"

#include <algorithm>
#include <memory>
#include <new>
#include <thread>

namespace {

bool InflateWholeStream(const PngImageData& data, PngRows& rows, int height, std::string& cause)
{
    std::vector<std::uint8_t> joined;
    const std::span<const std::uint8_t> stream = data.Joined(joined);
    const std::span<std::uint8_t> out = rows.Span(0, height);
    const Decompressor decompressor = NewDecompressor();
    std::size_t consumed = 0;
    std::size_t produced = 0;
    // The output must fill every row exactly and the input be used to its end, so a short or long
    // stream, or stray trailing bytes, leave the file to QtGui.
    const auto result = libdeflate_zlib_decompress_ex(decompressor.get(), stream.data(), stream.size(), out.data(), out.size(), &consumed, &produced);
    if (result != LIBDEFLATE_SUCCESS || consumed != stream.size() || produced != out.size()) {
        cause = "the image data does not inflate to exactly the picture's rows";
        return false;
    }
    if (!rows.Decode(0, height)) {
        cause = "a row has a filter type that PNG does not have";
        return false;
    }
    return true;
}

PngReader::Reading Read(std::span<const std::uint8_t> bytes, PngReader::Options options)
{
    PngReader::Reading reading;
    const auto parts = FindPngParts(bytes, reading.cause);
    if (!parts)
        return reading;
    const auto layout = PngLayout::For(*parts, reading.cause);
    if (!layout)
        return reading;
    QImage image = layout->NewImage();
    if (image.isNull()) {
        reading.cause = "the picture is beyond QtGui's allocation limit";
        return reading;
    }

    const int height = layout->Height();
    // One filter type byte ahead of each row: 50 rows of 300 bytes need 15050 bytes.
    const std::size_t inflatedSize = static_cast<std::size_t>(height) * (layout->RowBytes() + 1);
    // Left unset: the inflating writes every byte before it is read.
    const auto inflated = std::make_unique_for_overwrite<std::uint8_t[]>(inflatedSize);
    PngRows rows(*layout, { inflated.get(), inflatedSize }, image);
    const PngImageData data(parts->imageData);
    // hardware_concurrency may report 0, so at least one thread is used.
    const unsigned threads = options.threads ? options.threads : std::max(1u, std::thread::hardware_concurrency());
    // If the strips fail, the whole stream is inflated over the same buffer and every row is
    // restored again; the strips' cause then stays, telling why the table went unused.
    if (!parts->stripTable.empty() && threads > 1 && InflateStripsSideBySide(data, parts->stripTable, rows, height, threads, reading.cause)) {
        reading.path = PngReader::Path::Strips;
    } else if (InflateWholeStream(data, rows, height, reading.cause)) {
        reading.path = PngReader::Path::WholeStream;
    } else {
        return reading;
    }
    reading.image = std::move(image);
    return reading;
}

} // namespace

PngReader::Reading PngReader::Decode(std::span<const std::uint8_t> bytes)
{
    return Decode(bytes, Options {});
}

PngReader::Reading PngReader::Decode(std::span<const std::uint8_t> bytes, Options options)
{
    try {
        return Read(bytes, options);
    } catch (const std::bad_alloc&) {
        return { .cause = "memory ran out" };
    }
}
