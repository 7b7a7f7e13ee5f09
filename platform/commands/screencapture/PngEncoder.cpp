#include "platform/commands/screencapture/PngEncoder.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <exception>
#include <memory>
#include <new>
#include <span>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

constexpr std::array<std::uint8_t, 8> Signature { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
constexpr std::uint8_t SubFilter = 1;
constexpr int BytesPerPixel = 3;
// A strip's deflated size must fit a chunk's length (below 2^31); deflate
// never grows its input by more than a fraction of a percent.
constexpr std::size_t MaxStripBytes = std::size_t { 1 } << 30;
// Rows are filtered into a buffer of about this size before it is deflated,
// so that the filtered bytes are still in the cache when deflate reads them.
constexpr std::size_t FilterBatchBytes = 256 * 1024;

void PutBigEndian(std::uint8_t* out, std::uint32_t value)
{
    out[0] = static_cast<std::uint8_t>(value >> 24);
    out[1] = static_cast<std::uint8_t>(value >> 16);
    out[2] = static_cast<std::uint8_t>(value >> 8);
    out[3] = static_cast<std::uint8_t>(value);
}

void AppendBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    out.resize(out.size() + 4);
    PutBigEndian(out.data() + out.size() - 4, value);
}

// A chunk from its type and data: length, type, data and the CRC of type and
// data. The data follows the 8 bytes at its start that are kept for the
// length and the type.
void FinishChunk(std::uint8_t* chunk, std::size_t dataLength, const char* type)
{
    PutBigEndian(chunk, static_cast<std::uint32_t>(dataLength));
    std::copy(type, type + 4, chunk + 4);
    const uLong crc = crc32_z(crc32_z(0, nullptr, 0), chunk + 4, dataLength + 4);
    PutBigEndian(chunk + 8 + dataLength, static_cast<std::uint32_t>(crc));
}

void AppendChunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data)
{
    const std::size_t start = out.size();
    out.resize(start + 8);
    out.insert(out.end(), data.begin(), data.end());
    out.resize(out.size() + 4);
    FinishChunk(out.data() + start, data.size(), type);
}

std::uint8_t ZlibHeaderFlags(int level)
{
    const int compressionInfo = 0x78; // deflate with a 32 KiB window
    const int levelHint = level < 2 ? 0 : level < 6 ? 1 : level == 6 ? 2 : 3;
    int flags = levelHint << 6;
    flags += 31 - (compressionInfo * 256 + flags) % 31;
    return static_cast<std::uint8_t>(flags);
}

void FilterRowSub(const std::uint32_t* row, int width, std::uint8_t* out)
{
    *out++ = SubFilter;
    std::uint32_t previous = 0;
    for (int x = 0; x < width; ++x) {
        const std::uint32_t pixel = row[x];
        out[0] = static_cast<std::uint8_t>((pixel >> 16) - (previous >> 16));
        out[1] = static_cast<std::uint8_t>((pixel >> 8) - (previous >> 8));
        out[2] = static_cast<std::uint8_t>(pixel - previous);
        out += BytesPerPixel;
        previous = pixel;
    }
}

// Bytes that grow at the end without being zeroed first: deflate writes every
// byte that is kept, and zeroing the room for a screenful costs more than
// filtering it.
class ByteBuffer {
public:
    std::uint8_t* Data() { return m_bytes.get(); }
    std::size_t Size() const { return m_size; }
    std::size_t Room() const { return m_capacity - m_size; }
    std::uint8_t* End() { return m_bytes.get() + m_size; }

    void Reserve(std::size_t capacity)
    {
        if (capacity <= m_capacity)
            return;
        auto bytes = std::make_unique_for_overwrite<std::uint8_t[]>(capacity);
        if (m_size)
            std::copy(m_bytes.get(), m_bytes.get() + m_size, bytes.get());
        m_bytes = std::move(bytes);
        m_capacity = capacity;
    }

    // Counts bytes written into the room as part of the buffer.
    void Grow(std::size_t written) { m_size += written; }

    void Append(std::span<const std::uint8_t> bytes)
    {
        if (Room() < bytes.size())
            Reserve(std::max(m_size + bytes.size(), m_capacity * 2));
        std::copy(bytes.begin(), bytes.end(), End());
        m_size += bytes.size();
    }

private:
    std::unique_ptr<std::uint8_t[]> m_bytes;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};

// A raw deflate stream that owns its zlib state.
class Deflater {
public:
    explicit Deflater(int level)
    {
        if (deflateInit2(&m_stream, level, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK)
            throw std::bad_alloc();
    }
    ~Deflater() { deflateEnd(&m_stream); }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    // Deflates the input onto the end of out, growing it as needed.
    void Deflate(const std::uint8_t* input, std::size_t length, int flush, ByteBuffer& out)
    {
        m_stream.next_in = const_cast<Bytef*>(input);
        m_stream.avail_in = static_cast<uInt>(length);
        for (;;) {
            if (out.Room() < 64)
                out.Reserve(out.Size() * 2 + 4096);
            const std::size_t room = std::min<std::size_t>(out.Room(), 1u << 30);
            m_stream.next_out = out.End();
            m_stream.avail_out = static_cast<uInt>(room);
            const int result = deflate(&m_stream, flush);
            out.Grow(room - m_stream.avail_out);
            if (result == Z_STREAM_ERROR)
                throw std::logic_error("deflate refused its stream");
            if (flush == Z_FINISH ? result == Z_STREAM_END : m_stream.avail_out != 0)
                return;
        }
    }

    std::size_t Bound(std::size_t length) { return deflateBound(&m_stream, static_cast<uLong>(length)); }

private:
    z_stream m_stream {};
};

// One strip's share of the zlib stream, already wrapped in its IDAT chunk,
// with the checksum of the filtered bytes that it holds.
struct Strip {
    int firstRow = 0;
    int rowCount = 0;
    ByteBuffer chunk;
    uLong adler = 0;
    std::size_t filteredLength = 0;
};

void EncodeStrip(const PixelView& pixels, int level, bool first, bool last, Strip& strip)
{
    const std::size_t rowBytes = 1 + static_cast<std::size_t>(pixels.width) * BytesPerPixel;
    strip.filteredLength = rowBytes * static_cast<std::size_t>(strip.rowCount);
    const int batchRows = static_cast<int>(std::max<std::size_t>(1, FilterBatchBytes / rowBytes));
    std::vector<std::uint8_t> filtered(rowBytes * static_cast<std::size_t>(std::min(batchRows, strip.rowCount)));

    Deflater deflater(level);
    strip.chunk.Reserve(deflater.Bound(strip.filteredLength) + 64);
    const std::uint8_t chunkHead[8] {};
    strip.chunk.Append(chunkHead);
    if (first) {
        const std::uint8_t zlibHeader[] { 0x78, ZlibHeaderFlags(level) };
        strip.chunk.Append(zlibHeader);
    }
    strip.adler = adler32_z(0, nullptr, 0);
    for (int row = 0; row < strip.rowCount; row += batchRows) {
        const int rows = std::min(batchRows, strip.rowCount - row);
        for (int i = 0; i < rows; ++i)
            FilterRowSub(pixels.Row(strip.firstRow + row + i), pixels.width, filtered.data() + rowBytes * static_cast<std::size_t>(i));
        const std::size_t length = rowBytes * static_cast<std::size_t>(rows);
        strip.adler = adler32_z(strip.adler, filtered.data(), length);
        const bool lastBatch = row + rows == strip.rowCount;
        // A sync flush ends the strip on a byte boundary without ending the
        // stream, so that the next strip's deflate blocks can follow it.
        const int flush = !lastBatch ? Z_NO_FLUSH : last ? Z_FINISH : Z_SYNC_FLUSH;
        deflater.Deflate(filtered.data(), length, flush, strip.chunk);
    }
    const std::uint8_t crcRoom[4] {};
    strip.chunk.Append(crcRoom);
    FinishChunk(strip.chunk.Data(), strip.chunk.Size() - 12, "IDAT");
}

} // namespace

PngEncoder::PngEncoder()
    : PngEncoder(Options {})
{
}

PngEncoder::PngEncoder(Options options)
    : m_options(options)
{
}

std::vector<std::uint8_t> PngEncoder::Encode(const PixelView& pixels) const
{
    if (pixels.width <= 0 || pixels.height <= 0)
        throw std::invalid_argument("a PNG needs at least one pixel");

    const unsigned threads = m_options.threads ? m_options.threads : std::max(1u, std::thread::hardware_concurrency());
    const std::size_t rowBytes = 1 + static_cast<std::size_t>(pixels.width) * BytesPerPixel;
    const std::size_t totalBytes = rowBytes * static_cast<std::size_t>(pixels.height);
    const std::size_t stripsBySize = (totalBytes + MaxStripBytes - 1) / MaxStripBytes;
    const int stripCount = static_cast<int>(std::min<std::size_t>(std::max<std::size_t>(threads, stripsBySize), static_cast<std::size_t>(pixels.height)));

    std::vector<Strip> strips(static_cast<std::size_t>(stripCount));
    for (int i = 0; i < stripCount; ++i) {
        const auto rowAt = [&](int strip) { return static_cast<int>(static_cast<long long>(pixels.height) * strip / stripCount); };
        strips[static_cast<std::size_t>(i)].firstRow = rowAt(i);
        strips[static_cast<std::size_t>(i)].rowCount = rowAt(i + 1) - rowAt(i);
    }

    std::atomic<int> nextStrip { 0 };
    std::vector<std::exception_ptr> failures(threads);
    const auto work = [&](unsigned worker) {
        try {
            for (int i = nextStrip++; i < stripCount; i = nextStrip++)
                EncodeStrip(pixels, m_options.level, i == 0, i == stripCount - 1, strips[static_cast<std::size_t>(i)]);
        } catch (...) {
            failures[worker] = std::current_exception();
        }
    };
    {
        std::vector<std::jthread> helpers;
        const unsigned helperCount = std::min<unsigned>(threads, static_cast<unsigned>(stripCount)) - 1;
        for (unsigned worker = 1; worker <= helperCount; ++worker)
            helpers.emplace_back(work, worker);
        work(0);
    }
    for (const std::exception_ptr& failure : failures) {
        if (failure)
            std::rethrow_exception(failure);
    }

    uLong adler = adler32_z(0, nullptr, 0);
    std::size_t fileSize = Signature.size() + 25 + 16 + 12;
    for (const Strip& strip : strips) {
        adler = adler32_combine(adler, strip.adler, static_cast<z_off_t>(strip.filteredLength));
        fileSize += strip.chunk.Size();
    }

    std::vector<std::uint8_t> png;
    png.reserve(fileSize);
    png.insert(png.end(), Signature.begin(), Signature.end());
    std::vector<std::uint8_t> header;
    AppendBigEndian(header, static_cast<std::uint32_t>(pixels.width));
    AppendBigEndian(header, static_cast<std::uint32_t>(pixels.height));
    header.insert(header.end(), { 8, 2, 0, 0, 0 }); // 8-bit RGB, deflate, adaptive filters, no interlace
    AppendChunk(png, "IHDR", header);
    for (Strip& strip : strips)
        png.insert(png.end(), strip.chunk.Data(), strip.chunk.Data() + strip.chunk.Size());
    std::vector<std::uint8_t> trailer;
    AppendBigEndian(trailer, static_cast<std::uint32_t>(adler));
    AppendChunk(png, "IDAT", trailer);
    AppendChunk(png, "IEND", {});
    return png;
}
