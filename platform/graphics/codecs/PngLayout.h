#pragma once

#include "platform/graphics/codecs/PngChunks.h"

#include <QImage>

#include <cstdint>
#include <optional>
#include <span>
#include <string>

// How a PNG's rows hold their pixels, and the image that QtGui's PNG reader
// makes of them: its format, its colour table and each row's pixels. The
// layouts taken are the non-interlaced ones of at most 8 bits a sample:
//
//   grey, 1 bit           Mono, black and white
//   grey, 2 or 4 bits     Indexed8, evenly spaced greys
//   grey, 8 bits          Grayscale8
//   palette, 1 bit        Mono, the palette's colours
//   palette, 2 to 8 bits  Indexed8, the palette's colours; an index beyond the
//                         palette becomes 0
//   RGB, 8 bits           RGB32, or ARGB32 with a tRNS colour made transparent
//   grey and alpha, 8     ARGB32
//   RGBA, 8 bits          ARGB32
//
// A palette's tRNS gives its first colours their alpha. Grey with tRNS, 16-bit
// samples and interlacing are left to QtGui, as are the files that QtGui
// reads with a warning: a palette longer than its bit depth can index, a tRNS
// longer than the palette or with samples beyond the bit depth.
class PngLayout {
public:
    // The layout; nothing, and the cause, for what the reader leaves to QtGui.
    static std::optional<PngLayout> For(const PngParts& parts, std::string& cause);

    int Width() const { return static_cast<int>(m_header.width); }
    int Height() const { return static_cast<int>(m_header.height); }
    // The bytes of one row behind its filter type byte.
    std::size_t RowBytes() const { return m_rowBytes; }
    // How far back the filters look for a row's earlier byte: one whole
    // pixel, or one byte where pixels are smaller.
    std::size_t FilterStep() const { return m_filterStep; }

    // An image of the size and format, with the colour table, as QtGui's
    // reader sets it up; a null image where QtGui's allocation limit refuses it.
    QImage NewImage() const;
    // Writes a row's unfiltered bytes as the image's pixels.
    void ConvertRow(const std::uint8_t* row, uchar* pixels) const;

private:
    enum class Kind { Bits, InvertedBits, PackedIndices, Indices, Grey, GreyAlpha, Rgb, KeyedRgb, Rgba };

    PngLayout(const PngParts& parts, Kind kind, QImage::Format format, int channels);
    void SetColours(QImage& image) const;

    PngHeader m_header;
    Kind m_kind;
    QImage::Format m_format;
    std::span<const std::uint8_t> m_palette;
    std::span<const std::uint8_t> m_transparency;
    // The colours an index may name: the palette's, or every grey level.
    unsigned m_colourCount = 0;
    std::size_t m_rowBytes = 0;
    std::size_t m_filterStep = 1;
};
