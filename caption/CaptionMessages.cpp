/*
 * Builds the message shown when the save dialog gives no file, choosing its wording by the capture
 * format.
 */
#include "caption/CaptionMessages.h"

namespace CaptionMessages {

std::string NoFileChosen(CaptureFormat format)
{
    switch (format) {
    case CaptureFormat::PICT:
        return "I tried to make your PICT but something when horribly wrong.";
    case CaptureFormat::JPEG:
        return "I tried to make your JPG but something when horribly wrong.";
    case CaptureFormat::PNG:
        return "I tired to make your PNG but something when horribly wrong.";
    // None has no wording of its own and falls through to an empty string.
    case CaptureFormat::None:
        break;
    }
    return {};
}

}
