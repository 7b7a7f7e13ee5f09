#pragma once

#include "capture/CaptureFormat.h"

#include <string>

// What the capture pipeline tells the user, word for word.
namespace CaptureMessages {

inline const char* const NoDestination = "I cannot find the location you have set to save the files.";
inline const char* const CouldNotSaveFormat = "Could not save format for some reason.";
inline const char* const NoPictureForCaption =
    "Sorry, I  could not open the picture to add a caption. Perhaps it was not captured.";

// "I was trying to save a PICT, but something went wrong. ..." and its
// jpeg and PNG kin, naming the base name and the format token.
std::string TryingToSave(CaptureFormat format);

// A refused move: the capture is still on the Desktop under its name.
std::string NotFiled(const std::string& name, const std::string& cause);

}
