/*
 * Picks what takes the capture tool's picture for the session it runs in: the desktop portal for a
 * Wayland session, the X11 display for any other.
 */
#include "platform/commands/screencapture/Capturer.h"

#include "platform/commands/screencapture/PortalCapturer.h"
#include "platform/commands/screencapture/X11Capturer.h"

#include <cstdlib>
#include <string_view>

bool InWaylandSession()
{
    const char* display = std::getenv("WAYLAND_DISPLAY");
    const char* sessionType = std::getenv("XDG_SESSION_TYPE");
    // Either test alone is enough. An empty WAYLAND_DISPLAY counts as unset.
    return (display && *display) || (sessionType && std::string_view(sessionType) == "wayland");
}

std::unique_ptr<Capturer> CapturerForSession()
{
    if (InWaylandSession())
        return std::make_unique<PortalCapturer>();
    return std::make_unique<X11Capturer>();
}
