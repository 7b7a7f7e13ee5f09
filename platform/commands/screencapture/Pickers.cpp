/*
 * Runs the crosshair pick that chooses what part of the screen to capture. PickSection and
 * PickWindow both call Pick, which takes an InputGrab and reads events until a button-1 release,
 * Escape, a lost grab or a lost connection. A press records the point and the root's child under
 * the pointer. In a section pick, motion shows a RubberBand once the pointer leaves the click
 * slop, and the release gives the dragged rectangle or the clicked window's area. Each return
 * drops the band and then the grab, which releases the keyboard and the pointer.
 */
#include "platform/commands/screencapture/Pickers.h"

#include "platform/commands/screencapture/InputGrab.h"
#include "platform/commands/screencapture/RubberBand.h"
#include "platform/commands/screencapture/XcbHandles.h"

#include <cstdlib>
#include <optional>

namespace {

// How far the pointer may move between press and release for a click.
constexpr int ClickSlop = 3;
constexpr xcb_button_t SelectButton = 1;

struct Point {
    int x = 0;
    int y = 0;
};

// The rectangle from the pressed corner to the released one, whichever way the drag went: from
// (10, 20) to (4, 25) gives x 4, y 20, width 6, height 5.
Rect Spanned(Point from, Point to)
{
    return { std::min(from.x, to.x), std::min(from.y, to.y), std::abs(to.x - from.x), std::abs(to.y - from.y) };
}

bool BeyondClick(Point from, Point to)
{
    // With a slop of 3, a move of (3, -3) is still a click; a move of 4 on either axis is a drag.
    return std::abs(to.x - from.x) > ClickSlop || std::abs(to.y - from.y) > ClickSlop;
}

// The screen area of a child of the root (the window manager's frame, or the
// window itself without one), or the whole screen for none.
Outcome<Rect> WindowArea(const Display& display, xcb_window_t topLevel)
{
    // A press on the bare root has no child, so the whole screen is taken.
    if (topLevel == XCB_NONE)
        return display.Bounds();
    xcb_connection_t* connection = display.Connection();
    XcbReply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, topLevel), nullptr));
    if (!geometry)
        return Failure { "cannot capture the window: it closed before it could be captured" };
    const int border = geometry->border_width;
    // The geometry's width and height leave out the border, so it is added on both sides.
    const Rect outer { geometry->x, geometry->y, geometry->width + 2 * border, geometry->height + 2 * border };
    const Rect visible = outer.Intersected(display.Bounds());
    if (visible.Empty())
        return Failure { "cannot capture the window: it is not on the screen" };
    return visible;
}

Outcome<Rect> Pick(const Display& display, bool dragsSection)
{
    auto grab = InputGrab::Take(display);
    if (!grab.Ok())
        return Failure { grab.Error() };
    const InputGrab& input = *grab.Value();

    std::optional<RubberBand> band;
    std::optional<Point> pressedAt;
    xcb_window_t pressedOn = XCB_NONE;
    bool dragging = false;
    for (;;) {
        // Blocks until the next event; a null event means the connection failed.
        XcbEvent event(xcb_wait_for_event(display.Connection()));
        if (!event)
            return Failure { "cannot finish the pick: the connection to the display was lost" };
        if (input.IsGrabLost(*event))
            return Failure { "cancelled: another program took the keyboard" };

        // Clearing the top bit lets events that other clients send through as well as the server's
        // own.
        switch (event->response_type & 0x7f) {
        case XCB_KEY_PRESS:
            if (input.IsEscape(reinterpret_cast<const xcb_key_press_event_t&>(*event).detail))
                return Failure { "cancelled" };
            break;
        case XCB_BUTTON_PRESS: {
            const auto& press = reinterpret_cast<const xcb_button_press_event_t&>(*event);
            // Only the first button-1 press counts; later presses before the release are ignored.
            if (press.detail == SelectButton && !pressedAt) {
                pressedAt = Point { press.root_x, press.root_y };
                pressedOn = press.child;
            }
            break;
        }
        case XCB_MOTION_NOTIFY: {
            const auto& motion = reinterpret_cast<const xcb_motion_notify_event_t&>(*event);
            const Point at { motion.root_x, motion.root_y };
            if (!dragsSection || !pressedAt)
                break;
            // Once the pointer has gone beyond the slop the pick stays a drag, even if the pointer
            // comes back near the press point.
            dragging = dragging || BeyondClick(*pressedAt, at);
            if (dragging) {
                // The band is made on the first drag motion, so a plain click never shows a frame.
                if (!band)
                    band.emplace(display);
                band->Show(Spanned(*pressedAt, at));
            }
            break;
        }
        case XCB_BUTTON_RELEASE: {
            const auto& release = reinterpret_cast<const xcb_button_release_event_t&>(*event);
            if (release.detail != SelectButton || !pressedAt)
                break;
            const Point at { release.root_x, release.root_y };
            // A window pick takes the window that was pressed on, and so does a section pick whose
            // release is still within the slop and that never dragged.
            if (!dragsSection || !(dragging || BeyondClick(*pressedAt, at)))
                return WindowArea(display, pressedOn);
            // Example: a press at (10, 10) and a release at (110, 60) give x 10, y 10, width 100,
            // height 50, then clipped to the screen.
            const Rect section = Spanned(*pressedAt, at).Intersected(display.Bounds());
            if (section.Empty())
                return Failure { "cancelled: the dragged section is empty" };
            return section;
        }
        default:
            break;
        }
    }
}

} // namespace

Outcome<Rect> PickSection(const Display& display)
{
    return Pick(display, true);
}

Outcome<Rect> PickWindow(const Display& display)
{
    return Pick(display, false);
}
