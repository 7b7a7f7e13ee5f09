#pragma once

#include <QColorSpace>
#include <QImage>

#include <gtest/gtest.h>

#include <cstring>

// Whether two images are the same in everything that a QImage carries: the
// format, the size, the colour table, the colour space, the resolution, the
// offset, the texts and every pixel's bits (only the bytes that hold pixels:
// a row's padding holds anything). QImage's own comparison looks at colours
// through the table and ignores the alpha byte of RGB32, which a reader must
// still set.
inline testing::AssertionResult SameImage(const QImage& actual, const QImage& expected)
{
    if (actual.format() != expected.format())
        return testing::AssertionFailure() << "format " << actual.format() << " instead of " << expected.format();
    if (actual.size() != expected.size())
        return testing::AssertionFailure() << "size " << actual.width() << "x" << actual.height() << " instead of "
                                           << expected.width() << "x" << expected.height();
    if (actual.colorTable() != expected.colorTable())
        return testing::AssertionFailure() << "a colour table of " << actual.colorCount() << " instead of " << expected.colorCount();
    if (actual.colorSpace() != expected.colorSpace())
        return testing::AssertionFailure() << "another colour space";
    if (actual.dotsPerMeterX() != expected.dotsPerMeterX() || actual.dotsPerMeterY() != expected.dotsPerMeterY())
        return testing::AssertionFailure() << "another resolution";
    if (actual.offset() != expected.offset())
        return testing::AssertionFailure() << "another offset";
    for (const QString& key : expected.textKeys() + actual.textKeys()) {
        if (actual.text(key) != expected.text(key))
            return testing::AssertionFailure() << "another text under " << key.toStdString();
    }
    const qsizetype rowBits = static_cast<qsizetype>(actual.width()) * actual.depth();
    const qsizetype wholeBytes = rowBits / 8;
    const auto lastByteMask = static_cast<uchar>(0xff << (8 - rowBits % 8));
    for (int y = 0; y < actual.height(); ++y) {
        const uchar* a = actual.constScanLine(y);
        const uchar* e = expected.constScanLine(y);
        if (std::memcmp(a, e, static_cast<std::size_t>(wholeBytes)) != 0 || (rowBits % 8 && ((a[wholeBytes] ^ e[wholeBytes]) & lastByteMask)))
            return testing::AssertionFailure() << "row " << y << " differs";
    }
    return testing::AssertionSuccess();
}
