/*
 * Tests InputGrab against a test X display. A grab must keep the pointer from other clients until
 * the grab object ends, and its checks must recognise only the Escape keycode and a real ungrab
 * focus-out on the root. PointerFree probes from the fixture's own connection, which is separate
 * from the Display that InputGrab uses. FocusOut builds raw events so the checks can be fed events
 * the server never sent.
 */
#include "platform/commands/screencapture/Display.h"
#include "platform/commands/screencapture/InputGrab.h"
#include "tests/commands/XTestDisplay.h"

#include <cstring>

namespace {

class InputGrabOnDisplay : public XTestDisplay {
protected:
    // Whether another client may take the pointer now.
    bool PointerFree()
    {
        // This tries an asynchronous pointer grab on the root with no event mask, confine window
        // or cursor; the reply status shows whether another client holds the pointer.
        XcbReply<xcb_grab_pointer_reply_t> reply(xcb_grab_pointer_reply(Connection(),
            xcb_grab_pointer(Connection(), 0, Root(), 0, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE,
                XCB_CURRENT_TIME),
            nullptr));
        // A missing reply counts as not free.
        const bool free = reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
        // The probe's own grab is released and synced at once, or the probe itself would hold the
        // pointer for the next check.
        xcb_ungrab_pointer(Connection(), XCB_CURRENT_TIME);
        Sync();
        return free;
    }

    xcb_window_t Root() const { return xcb_setup_roots_iterator(xcb_get_setup(Connection())).data->root; }
};

xcb_generic_event_t FocusOut(xcb_window_t window, std::uint8_t mode, bool synthetic = false)
{
    xcb_focus_out_event_t focus {};
    // Bit 0x80 marks an event as sent by another client rather than generated by the server.
    focus.response_type = static_cast<std::uint8_t>(XCB_FOCUS_OUT | (synthetic ? 0x80 : 0));
    focus.event = window;
    focus.mode = mode;
    xcb_generic_event_t event {};
    // The focus event is copied into the start of the zeroed generic event; the assert makes sure
    // it fits.
    static_assert(sizeof(focus) <= sizeof(event));
    std::memcpy(&event, &focus, sizeof(focus));
    return event;
}

} // namespace

TEST_F(InputGrabOnDisplay, HoldsThePointerUntilItEnds)
{
    auto display = Display::Open();
    ASSERT_TRUE(display.Ok()) << display.Error();
    {
        auto grab = InputGrab::Take(display.Value());
        ASSERT_TRUE(grab.Ok()) << grab.Error();
        // The grab is held on the Display's connection, so the fixture's probe must fail.
        EXPECT_FALSE(PointerFree());
    }
    // The ungrab went out on the display's connection; the server handles it
    // before answering a later request there.
    XcbReply<xcb_get_input_focus_reply_t> handled(xcb_get_input_focus_reply(display.Value().Connection(),
        xcb_get_input_focus(display.Value().Connection()), nullptr));
    // The grab object has ended here, and the round trip above ensures its ungrab was handled
    // first.
    EXPECT_TRUE(PointerFree());
}

TEST_F(InputGrabOnDisplay, KnowsEscapeAndTheServersEndOfTheGrab)
{
    auto display = Display::Open();
    ASSERT_TRUE(display.Ok()) << display.Error();
    auto grab = InputGrab::Take(display.Value());
    ASSERT_TRUE(grab.Ok()) << grab.Error();
    const InputGrab& input = *grab.Value();

    // Keycode 9 is Escape in the keymap that the X server starts with.
    EXPECT_TRUE(input.IsEscape(9));
    EXPECT_FALSE(input.IsEscape(10));

    const xcb_window_t root = display.Value().Root();
    // Only a server-made ungrab focus-out on the root counts; the synthetic flag, other modes and
    // another window (root + 1) are each refused below.
    EXPECT_TRUE(input.IsGrabLost(FocusOut(root, XCB_NOTIFY_MODE_UNGRAB)));
    EXPECT_FALSE(input.IsGrabLost(FocusOut(root, XCB_NOTIFY_MODE_UNGRAB, true)));
    EXPECT_FALSE(input.IsGrabLost(FocusOut(root, XCB_NOTIFY_MODE_GRAB)));
    EXPECT_FALSE(input.IsGrabLost(FocusOut(root, XCB_NOTIFY_MODE_NORMAL)));
    EXPECT_FALSE(input.IsGrabLost(FocusOut(root + 1, XCB_NOTIFY_MODE_UNGRAB)));
}
