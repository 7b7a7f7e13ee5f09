/*
 * Opens a connection of its own to the X display and creates a plain window at the given place,
 * with the first colour as its background. It asks the window manager to keep that place and maps
 * the window until it is viewable. It then starts a thread that fills the window in the two
 * colours by turns until stopped. If the window does not become viewable within 20 seconds, the
 * constructor returns without starting the thread, which Repainting() then reports. The
 * constructor stops using the connection before the thread starts.
 */
#include "tests/qt/RepaintingWindow.h"

#include <array>
#include <chrono>
#include <cstdlib>
#include <stdexcept>

namespace {

// The server handles requests in order, so waiting for this reply means every earlier request has
// been handled. The reply itself is freed unread.
void RoundTrip(xcb_connection_t* connection)
{
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

bool Viewable(xcb_connection_t* connection, xcb_window_t window)
{
    auto* attributes =
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr);
    // A failed request gives a null reply, which counts as not viewable.
    const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(attributes);
    return viewable;
}

// Asks a window manager to keep the place as the user's own choice
// (WM_NORMAL_HINTS with USPosition and USSize).
void KeepPlace(xcb_connection_t* connection, xcb_window_t window, const ScreenRect& place)
{
    constexpr std::uint32_t UserPosition = 1;
    constexpr std::uint32_t UserSize = 2;
    // WM_SIZE_HINTS is 18 32-bit words. Only the flags and the x, y, width and height words are
    // set; the rest stay zero.
    std::array<std::uint32_t, 18> hints{};
    hints[0] = UserPosition | UserSize;
    hints[1] = static_cast<std::uint32_t>(place.x);
    hints[2] = static_cast<std::uint32_t>(place.y);
    hints[3] = static_cast<std::uint32_t>(place.width);
    hints[4] = static_cast<std::uint32_t>(place.height);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS,
                        32, hints.size(), hints.data());
}

}

// m_area covers the whole window in its own coordinates, starting at 0, 0.
RepaintingWindow::RepaintingWindow(const ScreenRect& place, std::uint32_t rgb, std::uint32_t otherRgb)
    : m_connection(xcb_connect(nullptr, nullptr)),
      m_area{0, 0, static_cast<std::uint16_t>(place.width), static_cast<std::uint16_t>(place.height)}
{
    xcb_connection_t* connection = m_connection.get();
    // xcb_connect reports failure through the connection's error state, not a null pointer. If
    // this throws, m_connection is already built and is disconnected.
    if (xcb_connection_has_error(connection))
        throw std::runtime_error("cannot connect to the X display");
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    m_window = xcb_generate_id(connection);
    const std::uint32_t background = rgb;
    // The background shows the first colour even before the painter starts.
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, m_window, screen->root, static_cast<std::int16_t>(place.x),
                      static_cast<std::int16_t>(place.y), m_area.width, m_area.height, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL, &background);
    KeepPlace(connection, m_window, place);
    const std::string title = "Repainting";
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, m_window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        static_cast<std::uint32_t>(title.size()), title.data());
    // A window manager that is still starting drops map requests that come
    // before it manages the screen, so the window asks again until it shows.
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    for (int tries = 0; !Viewable(connection, m_window); ++tries) {
        if (std::chrono::steady_clock::now() >= deadline)
            return;
        // The first try maps at once; after that it maps again every 25 tries, about every half
        // second given the 20 ms sleeps.
        if (tries % 25 == 0) {
            xcb_map_window(connection, m_window);
            RoundTrip(connection);
        }
        std::this_thread::sleep_for(20ms);
    }
    // Started only once the window is viewable; Repaint gets the stop token that the jthread's
    // destruction sets.
    m_painter = std::jthread([this, rgb, otherRgb](std::stop_token stop) { Repaint(stop, rgb, otherRgb); });
}

void RepaintingWindow::Repaint(std::stop_token stop, std::uint32_t rgb, std::uint32_t otherRgb)
{
    xcb_connection_t* connection = m_connection.get();
    const xcb_gcontext_t context = xcb_generate_id(connection);
    xcb_create_gc(connection, context, m_window, 0, nullptr);
    for (std::uint32_t frame = 0; !stop.stop_requested(); ++frame) {
        // Even frames use rgb and odd frames use otherRgb.
        const std::uint32_t colour = frame % 2 ? otherRgb : rgb;
        xcb_change_gc(connection, context, XCB_GC_FOREGROUND, &colour);
        xcb_poly_fill_rectangle(connection, m_window, context, 1, &m_area);
        // Each frame reaches the screen before the next is drawn.
        RoundTrip(connection);
        std::this_thread::sleep_for(2ms);
    }
    // The round trip makes sure the GC is freed on the server before the connection can close.
    xcb_free_gc(connection, context);
    RoundTrip(connection);
}
