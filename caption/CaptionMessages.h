#pragma once

#include "capture/CaptureFormat.h"

#include <string>

// What the caption editor tells the user, word for word.
namespace CaptionMessages {

inline const char* const NothingToSave = "Something went horribly wrong and I couldn't save it. Sorry.";
inline const char* const NoTarget =
    "For some reason a file type was not selected. Try setting your preferences again.";
inline const char* const SaveFailed = "Save Failed!";

// The save dialog gave no file: "I tried to make your PICT but something
// when horribly wrong." and its JPG and PNG kin.
std::string NoFileChosen(CaptureFormat format);

}
