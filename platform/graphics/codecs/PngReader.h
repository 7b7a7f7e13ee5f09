#pragma once

#include <QImage>

#include <cstdint>
#include <span>
#include <string>

// Reads PNG files into the very image that QtGui's reader gives for them, in
// a fraction of its time: libdeflate inflates the image data, and the strips
// that the capture tool records in a strip table are inflated side by side.
// The reader takes the files whose layout it knows (PngLayout.h) and whose
// chunks carry nothing else into the image (PngChunks.h), and only when
// every chunk and the whole stream check out; it leaves every other file to
// QtGui, which then reads or refuses it as it always has.
class PngReader {
public:
    struct Options {
        // How many threads inflate the strips of a file with a strip table;
        // 0 gives one for each processor, and 1 inflates the image data as
        // one stream.
        unsigned threads = 0;
    };

    // How the image data was inflated, or that the file was left to QtGui.
    enum class Path { LeftToQt, WholeStream, Strips };

    struct Reading {
        // Null when the file was left to QtGui.
        QImage image;
        Path path = Path::LeftToQt;
        // Why the file was left to QtGui, or why a strip table was not used.
        std::string cause;
    };

    static Reading Decode(std::span<const std::uint8_t> bytes);
    static Reading Decode(std::span<const std::uint8_t> bytes, Options options);
};
