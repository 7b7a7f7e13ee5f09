#pragma once

#include "platform/commands/screencapture/Outcome.h"

#include <string>

// Asks the desktop portal on the session bus for a screenshot
// (org.freedesktop.portal.Screenshot) and waits until it answers. An
// interactive one lets the user choose with the desktop's own picker. Gives
// the URI of the picture that the portal wrote, or the cause: no session
// bus, no portal, a portal without the Screenshot interface, a cancel
// ("cancelled"), a portal that quit or refused.
Outcome<std::string> AskPortalForScreenshot(bool interactive);

// Where the portal puts the Request of a call that gave that token: the
// caller's unique name without its ':' and with '_' for '.', then the token.
std::string PortalRequestPath(const std::string& uniqueName, const std::string& token);
