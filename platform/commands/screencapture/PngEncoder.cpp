#include "platform/commands/screencapture/PngEncoder.h"

#include "platform/core/ShareOutTasks.h"
#include "platform/graphics/codecs/PngStripTable.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <limits>
#include <memory>
#include <new>
#include <optional>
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
constexpr std::size_t MaxChunkLength = (std::size_t { 1 } << 31) - 1;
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
// data.
void AppendChunk(std::vector<std::uint8_t>& out, const char* type, std::span<const std::uint8_t> data)
{
    const std::size_t start = out.size();
    AppendBigEndian(out, static_cast<std::uint32_t>(data.size()));
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    AppendBigEndian(out, static_cast<std::uint32_t>(crc32_z(crc32_z(0, nullptr, 0), out.data() + start + 4, data.size() + 4)));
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
    const std::uint8_t* Data() const { return m_bytes.get(); }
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

// One strip's share of the zlib stream, with the checksums of the filtered
// bytes that it holds (Adler-32) and of its deflated bytes (CRC-32).
struct Strip {
    int firstRow = 0;
    int rowCount = 0;
    ByteBuffer deflated;
    uLong adler = 0;
    uLong crc = 0;
    std::size_t filteredLength = 0;
};

void EncodeStrip(const PixelView& pixels, int level, bool first, bool last, Strip& strip)
{
    const std::size_t rowBytes = 1 + static_cast<std::size_t>(pixels.width) * BytesPerPixel;
    strip.filteredLength = rowBytes * static_cast<std::size_t>(strip.rowCount);
    const int batchRows = static_cast<int>(std::max<std::size_t>(1, FilterBatchBytes / rowBytes));
    std::vector<std::uint8_t> filtered(rowBytes * static_cast<std::size_t>(std::min(batchRows, strip.rowCount)));

    Deflater deflater(level);
    strip.deflated.Reserve(deflater.Bound(strip.filteredLength) + 64);
    if (first) {
        const std::uint8_t zlibHeader[] { 0x78, ZlibHeaderFlags(level) };
        strip.deflated.Append(zlibHeader);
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
        deflater.Deflate(filtered.data(), length, flush, strip.deflated);
    }
    strip.crc = crc32_z(crc32_z(0, nullptr, 0), strip.deflated.Data(), strip.deflated.Size());
}

// Where each strip after the first begins; nothing when an offset does not
// fit the table's 32 bits, and the strips are read one after another.
std::optional<std::vector<PngStripTable::StripStart>> StripStarts(const std::vector<Strip>& strips)
{
    std::vector<PngStripTable::StripStart> starts;
    std::size_t offset = 0;
    for (std::size_t i = 0; i < strips.size(); ++i) {
        if (i > 0) {
            if (offset > std::numeric_limits<std::uint32_t>::max())
                return std::nullopt;
            starts.push_back({ static_cast<std::uint32_t>(strips[i].firstRow), static_cast<std::uint32_t>(offset) });
        }
        offset += strips[i].deflated.Size();
    }
    return starts;
}

// Writes the zlib stream in as few IDAT chunks as their length field allows:
// each chunk takes whole strips, and the last one the stream's checksum.
void AppendImageData(std::vector<std::uint8_t>& png, const std::vector<Strip>& strips, uLong adler)
{
    std::uint8_t checksum[4];
    PutBigEndian(checksum, static_cast<std::uint32_t>(adler));
    for (std::size_t first = 0; first < strips.size();) {
        std::size_t end = first;
        std::size_t length = 0;
        const auto lengthWith = [&](std::size_t i) { return length + strips[i].deflated.Size() + (i + 1 == strips.size() ? sizeof checksum : 0); };
        while (end < strips.size() && (end == first || lengthWith(end) <= MaxChunkLength))
            length = lengthWith(end++);

        const std::size_t start = png.size();
        AppendBigEndian(png, static_cast<std::uint32_t>(length));
        png.insert(png.end(), { 'I', 'D', 'A', 'T' });
        uLong crc = crc32_z(crc32_z(0, nullptr, 0), png.data() + start + 4, 4);
        for (std::size_t i = first; i < end; ++i) {
            const ByteBuffer& deflated = strips[i].deflated;
            png.insert(png.end(), deflated.Data(), deflated.Data() + deflated.Size());
            crc = crc32_combine(crc, strips[i].crc, static_cast<z_off_t>(deflated.Size()));
        }
        if (end == strips.size()) {
            png.insert(png.end(), std::begin(checksum), std::end(checksum));
            crc = crc32_z(crc, checksum, sizeof checksum);
        }
        AppendBigEndian(png, static_cast<std::uint32_t>(crc));
        first = end;
    }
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

    ShareOutTasks(strips.size(), threads, [&] {
        return [&](std::size_t i) { EncodeStrip(pixels, m_options.level, i == 0, i + 1 == strips.size(), strips[i]); };
    });

    uLong adler = adler32_z(0, nullptr, 0);
    // The signature, IHDR, the strip table, the IDAT chunk's frame with the
    // stream's checksum, IEND, and the strips.
    std::size_t fileSize = Signature.size() + 25 + 12 + PngStripTable::EntryBytes * strips.size() + 16 + 12;
    for (const Strip& strip : strips) {
        adler = adler32_combine(adler, strip.adler, static_cast<z_off_t>(strip.filteredLength));
        fileSize += strip.deflated.Size();
    }

    std::vector<std::uint8_t> png;
    png.reserve(fileSize);
    png.insert(png.end(), Signature.begin(), Signature.end());
    std::vector<std::uint8_t> header;
    AppendBigEndian(header, static_cast<std::uint32_t>(pixels.width));
    AppendBigEndian(header, static_cast<std::uint32_t>(pixels.height));
    header.insert(header.end(), { 8, 2, 0, 0, 0 }); // 8-bit RGB, deflate, adaptive filters, no interlace
    AppendChunk(png, "IHDR", header);
    if (strips.size() > 1) {
        if (const auto starts = StripStarts(strips))
            AppendChunk(png, PngStripTable::ChunkType, PngStripTable::Encode(*starts));
    }
    AppendImageData(png, strips, adler);
    AppendChunk(png, "IEND", {});
    return png;
}
