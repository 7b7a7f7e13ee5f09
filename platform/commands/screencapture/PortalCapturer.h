#pragma once

#include "platform/commands/screencapture/Capturer.h"
#include "platform/commands/screencapture/PortalPicture.h"

#include <optional>

// Takes the picture through the desktop portal of a Wayland session, where a
// client can neither read the screen nor hold the pointer itself: the entire
// screen without asking, or, for a section or a window, whatever the
// desktop's own picker lets the user choose.
class PortalCapturer : public Capturer {
public:
    Outcome<std::vector<std::uint8_t>> Take(Options::Mode mode) override;

    // Removes the portal's own file when the portal made it only for this
    // request, in a temporary or cache folder.
    void Filed() override;

private:
    std::optional<PortalPicture> m_picture;
};
