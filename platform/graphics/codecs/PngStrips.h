#pragma once

#include "platform/graphics/codecs/PngImageData.h"
#include "platform/graphics/codecs/PngRows.h"

#include <cstdint>
#include <span>
#include <string>

// Inflates the strips that a strip table records (PngStripTable.h) on up to
// the given number of threads, each thread decoding the rows of the strips
// it inflated. True when the table fits the stream and every strip stands on
// its own: closed by an empty final block (the last strip by its own, right
// before the checksum), it inflates to exactly its rows with all its bytes
// and without reaching back before its start; and the strips' data together
// give the stream's checksum. False, and the cause, otherwise; the rows and
// the image may then hold anything.
bool InflateStripsSideBySide(const PngImageData& data, std::span<const std::uint8_t> table, PngRows& rows, int height,
                             unsigned threads, std::string& cause);
