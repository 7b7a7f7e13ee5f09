// Times the decoding of the capture tool's PNG of a photo-like picture:
// QtGui's reader, the PNG reader inflating the image data as one stream, and
// the PNG reader inflating the strips side by side. The rounds take turns
// between the three, so that a change in the machine's load falls on all.
//
//   png_decode_bench ROUNDS PICTURE...

#include "platform/commands/screencapture/PngEncoder.h"
#include "platform/graphics/codecs/PngReader.h"
#include "platform/graphics/codecs/QtImageReading.h"

#include <QColorSpace>
#include <QImage>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

struct Decoder {
    const char* name;
    std::function<QImage(std::span<const std::uint8_t>)> decode;
    std::vector<double> milliseconds;
};

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s ROUNDS PICTURE...\n", argv[0]);
        return 2;
    }
    const int rounds = std::max(1, std::atoi(argv[1]));
    std::printf("%-10s %12s %-8s %10s %10s %12s\n", "size", "file bytes", "decoder", "median ms", "best ms", "QtGui/this");
    for (int i = 2; i < argc; ++i) {
        QImage photo = QImage(argv[i]).convertToFormat(QImage::Format_RGB32);
        if (photo.isNull()) {
            std::fprintf(stderr, "png_decode_bench: cannot read %s\n", argv[i]);
            return 1;
        }
        // The screen's pixels carry no colour space, and neither does the
        // tool's file.
        photo.setColorSpace(QColorSpace());
        const PixelView pixels { reinterpret_cast<const std::uint32_t*>(photo.constBits()), photo.width(), photo.height(),
                                 static_cast<std::size_t>(photo.bytesPerLine()) / 4 };
        const std::vector<std::uint8_t> png = PngEncoder().Encode(pixels);

        std::vector<Decoder> decoders {
            { "QtGui", [](auto bytes) { return DecodeWithQt(bytes); }, {} },
            { "plain", [](auto bytes) { return PngReader::Decode(bytes, { .threads = 1 }).image; }, {} },
            { "strips", [](auto bytes) { return PngReader::Decode(bytes).image; }, {} },
        };
        for (int round = 0; round < rounds; ++round) {
            for (Decoder& decoder : decoders) {
                const auto start = std::chrono::steady_clock::now();
                const QImage image = decoder.decode(png);
                decoder.milliseconds.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
                if (image != photo) {
                    std::fprintf(stderr, "png_decode_bench: %s does not give the picture back\n", decoder.name);
                    return 1;
                }
            }
        }
        const std::string size = std::to_string(photo.width()) + "x" + std::to_string(photo.height());
        const double qt = Median(decoders[0].milliseconds);
        for (const Decoder& decoder : decoders) {
            const double median = Median(decoder.milliseconds);
            std::printf("%-10s %12zu %-8s %10.1f %10.1f %12.1f\n", size.c_str(), png.size(), decoder.name, median,
                        *std::min_element(decoder.milliseconds.begin(), decoder.milliseconds.end()), qt / median);
        }
    }
    return 0;
}
