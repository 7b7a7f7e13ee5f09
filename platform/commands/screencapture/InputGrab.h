#pragma once

#include "platform/commands/screencapture/Display.h"
#include "platform/commands/screencapture/Outcome.h"

#include <xcb/xcb.h>

#include <memory>
#include <vector>

// The keyboard and the pointer, held by the capture tool while the user picks
// what to capture, so that the clicks and keys of the pick reach no other
// program. The pointer shows a crosshair meanwhile.
class InputGrab {
public:
    // Waits a moment for another program's grab to end (the click that
    // started the tool may still hold the pointer). The keyboard is taken
    // before the pointer, so that once the pointer is held, Escape is heard.
    static Outcome<std::unique_ptr<InputGrab>> Take(const Display& display);

    InputGrab(const Display& display, xcb_cursor_t cursor, std::vector<xcb_keycode_t> escapeKeys);
    ~InputGrab();
    InputGrab(const InputGrab&) = delete;
    InputGrab& operator=(const InputGrab&) = delete;

    bool IsEscape(xcb_keycode_t key) const;
    // Whether the event tells that the server has ended the keyboard grab
    // without the tool asking.
    bool IsGrabLost(const xcb_generic_event_t& event) const;

private:
    const Display& m_display;
    xcb_cursor_t m_cursor;
    std::vector<xcb_keycode_t> m_escapeKeys;
};
