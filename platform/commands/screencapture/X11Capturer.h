#pragma once

#include "platform/commands/screencapture/Capturer.h"

// Reads the screen of the X11 display named by DISPLAY: the whole root
// window, or the section or window that the user picks with the crosshair.
class X11Capturer : public Capturer {
public:
    Outcome<std::vector<std::uint8_t>> Take(Options::Mode mode) override;
};
