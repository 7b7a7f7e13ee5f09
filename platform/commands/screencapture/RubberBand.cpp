#include "platform/commands/screencapture/RubberBand.h"

#include <algorithm>

namespace {
// The black border around each edge's white core.
constexpr int EdgeBorder = 1;
}

RubberBand::RubberBand(const Display& display)
    : m_display(display)
{
    xcb_connection_t* connection = display.Connection();
    const xcb_screen_t* screen = display.Screen();
    const std::uint32_t attributes[] = { screen->white_pixel, screen->black_pixel, 1, 1 };
    for (xcb_window_t& edge : m_edges) {
        edge = xcb_generate_id(connection);
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, edge, display.Root(), 0, 0, 1, 1, EdgeBorder,
            XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
            XCB_CW_BACK_PIXEL | XCB_CW_BORDER_PIXEL | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_SAVE_UNDER, attributes);
    }
}

RubberBand::~RubberBand()
{
    xcb_connection_t* connection = m_display.Connection();
    for (xcb_window_t edge : m_edges)
        xcb_destroy_window(connection, edge);
    xcb_flush(connection);
}

void RubberBand::Show(const Rect& section)
{
    const int t = Thickness;
    // The left and right edges run the full height, corners included; the top
    // and bottom ones fill in between. All four lie outside the section.
    Place(m_edges[0], { section.x - t, section.y - t, t, section.height + 2 * t });
    Place(m_edges[1], { section.x + section.width, section.y - t, t, section.height + 2 * t });
    Place(m_edges[2], { section.x, section.y - t, section.width, t });
    Place(m_edges[3], { section.x, section.y + section.height, section.width, t });
    if (!m_shown) {
        for (xcb_window_t edge : m_edges)
            xcb_map_window(m_display.Connection(), edge);
        m_shown = true;
    }
    xcb_flush(m_display.Connection());
}

void RubberBand::Place(xcb_window_t window, const Rect& outer)
{
    // A window's size excludes its border and must be at least one pixel.
    const std::uint32_t values[] = {
        static_cast<std::uint32_t>(outer.x),
        static_cast<std::uint32_t>(outer.y),
        static_cast<std::uint32_t>(std::max(1, outer.width - 2 * EdgeBorder)),
        static_cast<std::uint32_t>(std::max(1, outer.height - 2 * EdgeBorder)),
    };
    xcb_configure_window(m_display.Connection(), window,
        XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
}
