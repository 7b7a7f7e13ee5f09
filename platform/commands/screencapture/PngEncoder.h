#pragma once

#include "platform/commands/screencapture/PixelView.h"

#include <cstdint>
#include <vector>

// Writes pixels as an 8-bit RGB PNG. The rows are cut into horizontal strips
// that are filtered and deflated side by side, each strip ending on a byte
// boundary, so that their pieces join into the one zlib stream that PNG
// expects. A strip table records where the strips begin, so that a reader
// can inflate them side by side as well (PngStripTable.h). Every row takes
// the Sub filter, which costs almost nothing and suits screens and
// photographs alike.
class PngEncoder {
public:
    struct Options {
        // zlib's compression level, 1 (fastest) to 9 (smallest).
        int level = 1;
        // How many strips are deflated at once; 0 gives one per processor.
        unsigned threads = 0;
    };

    PngEncoder();
    explicit PngEncoder(Options options);

    // The whole PNG file. Throws std::bad_alloc when memory runs out.
    std::vector<std::uint8_t> Encode(const PixelView& pixels) const;

private:
    Options m_options;
};
