#pragma once

#include <string>

// The picture format that a format token selects. Tokens are compared
// without regard to letter case, in the order "pct", "jpg", "png"; any other
// text selects no format.
enum class CaptureFormat { PICT, JPEG, PNG, None };

CaptureFormat FormatOf(const std::string& fileType);

// The filter name the save dialog is given for the format.
std::string FilterName(CaptureFormat format);
