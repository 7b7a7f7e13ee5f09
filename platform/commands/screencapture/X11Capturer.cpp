/*
 * Takes one X11 screenshot as PNG bytes: opens the display, picks the area by mode, grabs its
 * pixels and encodes them, passing the first failure up unchanged.
 */
#include "platform/commands/screencapture/X11Capturer.h"

#include "platform/commands/screencapture/Display.h"
#include "platform/commands/screencapture/Pickers.h"
#include "platform/commands/screencapture/PngEncoder.h"
#include "platform/commands/screencapture/ScreenGrabber.h"

namespace {

Outcome<Rect> ChooseArea(const Display& display, Options::Mode mode)
{
    switch (mode) {
    case Options::Mode::Section:
        return PickSection(display);
    case Options::Mode::Window:
        return PickWindow(display);
    case Options::Mode::EntireScreen:
        break;
    }
    // EntireScreen, like any mode the switch does not list, ends here with the display's full
    // bounds.
    return display.Bounds();
}

} // namespace

Outcome<std::vector<std::uint8_t>> X11Capturer::Take(Options::Mode mode)
{
    auto display = Display::Open();
    if (!display.Ok())
        return Failure { display.Error() };
    auto area = ChooseArea(display.Value(), mode);
    if (!area.Ok())
        return Failure { area.Error() };

    // The grabber must outlive Encode, since the pixel view points into its storage.
    ScreenGrabber grabber(display.Value());
    auto pixels = grabber.Grab(area.Value());
    if (!pixels.Ok())
        return Failure { pixels.Error() };
    return PngEncoder().Encode(pixels.Value());
}
