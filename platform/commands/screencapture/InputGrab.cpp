/*
 * Holds the keyboard and the pointer on the root window while a pick lasts. Take loads a crosshair
 * cursor and finds the keycodes that carry Escape. It then selects focus events on the root and
 * grabs the keyboard, then the pointer, retrying each grab while another client holds it. The
 * InputGrab keeps a reference to the Display, which must outlive it. Its destructor gives both
 * grabs back and clears the root's event mask, so an early return from Take, which drops the
 * object, undoes whatever was already done.
 */
#include "platform/commands/screencapture/InputGrab.h"

#include "platform/commands/screencapture/XcbHandles.h"

#include <xcb/xcb_cursor.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

constexpr xcb_keysym_t EscapeKeysym = 0xff1b;
// Long enough for the click that started the tool to be released.
constexpr auto GrabPatience = std::chrono::seconds(2);
constexpr auto GrabRetryPause = std::chrono::milliseconds(10);

// Asks for the keysyms of every keycode from min to max and keeps each keycode whose list holds
// Escape in any column. When the request fails the list is empty, and then no key cancels.
std::vector<xcb_keycode_t> EscapeKeys(xcb_connection_t* connection)
{
    const xcb_setup_t* setup = xcb_get_setup(connection);
    // With the range 8 to 255 this is 248 keycodes, which fits the request's 8-bit count.
    const int count = setup->max_keycode - setup->min_keycode + 1;
    XcbReply<xcb_get_keyboard_mapping_reply_t> mapping(xcb_get_keyboard_mapping_reply(connection,
        xcb_get_keyboard_mapping(connection, setup->min_keycode, static_cast<std::uint8_t>(count)), nullptr));
    std::vector<xcb_keycode_t> keys;
    if (!mapping)
        return keys;
    const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(mapping.get());
    const int perKey = mapping->keysyms_per_keycode;
    for (int key = 0; key < count; ++key) {
        // The reply lays out keysyms_per_keycode keysyms for each keycode, row after row.
        const xcb_keysym_t* first = keysyms + key * perKey;
        if (std::find(first, first + perKey, EscapeKeysym) != first + perKey)
            keys.push_back(static_cast<xcb_keycode_t>(setup->min_keycode + key));
    }
    return keys;
}

xcb_cursor_t LoadCrosshair(const Display& display)
{
    xcb_cursor_context_t* context = nullptr;
    // Without a cursor context the grab goes on with XCB_NONE, which leaves the current cursor
    // showing.
    if (xcb_cursor_context_new(display.Connection(), display.Screen(), &context) < 0)
        return XCB_NONE;
    const xcb_cursor_t cursor = xcb_cursor_load_cursor(context, "crosshair");
    // The loaded cursor lives on the server, so the context can go at once; the destructor frees
    // the cursor.
    xcb_cursor_context_free(context);
    return cursor;
}

// Repeats a grab while another program holds what it asks for. Gives the
// last status.
template <typename Attempt>
std::uint8_t GrabPatiently(Attempt attempt)
{
    const auto deadline = std::chrono::steady_clock::now() + GrabPatience;
    for (;;) {
        const std::uint8_t status = attempt();
        // Only these two statuses mean another client is in the way; any other status returns on
        // the first try. Example: a pointer still held by the click that started the tool keeps
        // giving ALREADY_GRABBED, retried every 10 ms until it is freed or 2 seconds pass.
        const bool held = status == XCB_GRAB_STATUS_ALREADY_GRABBED || status == XCB_GRAB_STATUS_FROZEN;
        if (!held || std::chrono::steady_clock::now() >= deadline)
            return status;
        std::this_thread::sleep_for(GrabRetryPause);
    }
}

std::string GrabProblem(std::uint8_t status)
{
    switch (status) {
    case XCB_GRAB_STATUS_ALREADY_GRABBED:
    case XCB_GRAB_STATUS_FROZEN:
        return "another program holds it";
    // 0xff is the status that the grab lambdas in Take give when no reply came.
    case 0xff:
        return "the connection to the display was lost";
    default:
        return "the X server refused (status " + std::to_string(status) + ")";
    }
}

} // namespace

Outcome<std::unique_ptr<InputGrab>> InputGrab::Take(const Display& display)
{
    xcb_connection_t* connection = display.Connection();
    const xcb_window_t root = display.Root();
    // The object is built before grabbing, so a failed step below returns with it destroyed, which
    // clears the focus selection and any grab already held.
    auto grab = std::make_unique<InputGrab>(display, LoadCrosshair(display), EscapeKeys(connection));

    // The server tells the end of the keyboard grab through the root's focus
    // events.
    const std::uint32_t rootEvents = XCB_EVENT_MASK_FOCUS_CHANGE;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &rootEvents);

    const std::uint8_t keyboard = GrabPatiently([&] {
        XcbReply<xcb_grab_keyboard_reply_t> reply(xcb_grab_keyboard_reply(connection,
            xcb_grab_keyboard(connection, 0, root, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC), nullptr));
        return reply ? reply->status : std::uint8_t { 0xff };
    });
    if (keyboard != XCB_GRAB_STATUS_SUCCESS)
        return Failure { "cannot take the keyboard for the pick: " + GrabProblem(keyboard) };

    const std::uint16_t pointerEvents = XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION;
    const std::uint8_t pointer = GrabPatiently([&] {
        XcbReply<xcb_grab_pointer_reply_t> reply(xcb_grab_pointer_reply(connection,
            xcb_grab_pointer(connection, 0, root, pointerEvents, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, XCB_NONE,
                grab->m_cursor, XCB_CURRENT_TIME),
            nullptr));
        return reply ? reply->status : std::uint8_t { 0xff };
    });
    if (pointer != XCB_GRAB_STATUS_SUCCESS)
        return Failure { "cannot take the pointer for the pick: " + GrabProblem(pointer) };
    return grab;
}

InputGrab::InputGrab(const Display& display, xcb_cursor_t cursor, std::vector<xcb_keycode_t> escapeKeys)
    : m_display(display)
    , m_cursor(cursor)
    , m_escapeKeys(std::move(escapeKeys))
{
}

InputGrab::~InputGrab()
{
    xcb_connection_t* connection = m_display.Connection();
    xcb_ungrab_pointer(connection, XCB_CURRENT_TIME);
    xcb_ungrab_keyboard(connection, XCB_CURRENT_TIME);
    const std::uint32_t noEvents = XCB_EVENT_MASK_NO_EVENT;
    xcb_change_window_attributes(connection, m_display.Root(), XCB_CW_EVENT_MASK, &noEvents);
    if (m_cursor != XCB_NONE)
        xcb_free_cursor(connection, m_cursor);
    // Flushes so that the ungrab requests reach the server even if the program sends nothing more
    // before it exits.
    xcb_flush(connection);
}

bool InputGrab::IsEscape(xcb_keycode_t key) const
{
    return std::find(m_escapeKeys.begin(), m_escapeKeys.end(), key) != m_escapeKeys.end();
}

bool InputGrab::IsGrabLost(const xcb_generic_event_t& event) const
{
    // Any program may send a focus event; only the server's own count.
    if (event.response_type != XCB_FOCUS_OUT)
        return false;
    const auto& focus = reinterpret_cast<const xcb_focus_out_event_t&>(event);
    // The cast holds because response_type was just checked. Only a focus-out on the root in
    // Ungrab mode counts, so ordinary focus changes between windows are ignored.
    return focus.event == m_display.Root() && focus.mode == XCB_NOTIFY_MODE_UNGRAB;
}
