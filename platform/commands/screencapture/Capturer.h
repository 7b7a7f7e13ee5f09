#pragma once

#include "platform/commands/screencapture/Options.h"
#include "platform/commands/screencapture/Outcome.h"

#include <cstdint>
#include <memory>
#include <vector>

// What takes the picture for one run of the tool: the X11 display read
// directly, or the desktop portal of a Wayland session.
class Capturer {
public:
    virtual ~Capturer() = default;

    // The picture of what the mode asks for, as a whole PNG file, or the
    // cause of the failure ("cancelled" when the user gave up).
    virtual Outcome<std::vector<std::uint8_t>> Take(Options::Mode mode) = 0;

    // Called once the picture is safely in the output file, to tidy away
    // what taking it left behind.
    virtual void Filed() { }
};

// Whether the tool runs in a Wayland session: WAYLAND_DISPLAY is set, or
// XDG_SESSION_TYPE says "wayland". There the X11 root window, if Xwayland
// offers one at all, holds only the X11 clients' pixels.
bool InWaylandSession();

// The desktop portal in a Wayland session, the X11 display otherwise.
std::unique_ptr<Capturer> CapturerForSession();
