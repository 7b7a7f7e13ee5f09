#pragma once

#include "tests/support/PngFiles.h"
#include "tests/support/SameImage.h"

#include "platform/graphics/PictureImage.h"
#include "platform/graphics/codecs/PictureReader.h"
#include "platform/graphics/codecs/QtImageReading.h"

#include <gtest/gtest.h>

#include <string>

// ReadPicture refuses the file exactly where QtGui refuses it, and otherwise
// gives QtGui's picture.
inline void ExpectReadAsQtGuiReadsIt(const std::string& file)
{
    const auto picture = ReadPicture(BytesOf(file));
    const auto qt = ReadWithQt(BytesOf(file));
    ASSERT_EQ(picture == nullptr, qt == nullptr) << (qt ? "refused where QtGui reads it" : "read where QtGui refuses it");
    if (qt) {
        EXPECT_TRUE(SameImage(picture->Image().image, qt->Image().image));
    }
}
