/*
 * Builds the capture pipeline's two messages whose text depends on the format, the settings or a
 * cause.
 */
#include "capture/CaptureMessages.h"

#include "app/App.h"

namespace CaptureMessages {

std::string TryingToSave(CaptureFormat format)
{
    // Any format other than PICT or JPEG, None included, is worded as a PNG.
    const char* kind = format == CaptureFormat::PICT ? "a PICT" : format == CaptureFormat::JPEG ? "a jpeg" : "a PNG";
    return std::string("I was trying to save ") + kind + ", but something went wrong. Filename is " + App()->fileName
           + " and filetype is " + App()->fileType + ".";
}

std::string NotFiled(const std::string& name, const std::string& cause)
{
    return "The capture could not be moved into the folder you have set to save the files (" + cause
           + "). It is still on your Desktop as " + name + ".";
}

}
