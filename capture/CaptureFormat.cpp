/*
 * Maps format tokens to capture formats, and formats to the MIME-type filter names that the save
 * dialog takes.
 */
#include "capture/CaptureFormat.h"

#include "platform/core/Text.h"

CaptureFormat FormatOf(const std::string& fileType)
{
    // The comparison ignores case, so the "JPG" set when the window opens selects JPEG.
    if (SameText(fileType, "pct"))
        return CaptureFormat::PICT;
    if (SameText(fileType, "jpg"))
        return CaptureFormat::JPEG;
    if (SameText(fileType, "png"))
        return CaptureFormat::PNG;
    return CaptureFormat::None;
}

std::string FilterName(CaptureFormat format)
{
    switch (format) {
    case CaptureFormat::PICT:
        return "image/pict";
    case CaptureFormat::JPEG:
        return "image/jpeg";
    case CaptureFormat::PNG:
        return "image/png";
    case CaptureFormat::None:
        break;
    }
    return {};
}
