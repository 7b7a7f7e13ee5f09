#pragma once

#include "tests/qt/DisplaySupport.h"

#include <xcb/xcb.h>

#include <cstdint>
#include <memory>
#include <thread>

// A window of the test's own that repaints itself without pause, in two
// colours by turns, as a video or an animation does, from when it shows
// until the test lets go of it. A window manager keeps it where the test
// put it.
class RepaintingWindow {
public:
    RepaintingWindow(const ScreenRect& place, std::uint32_t rgb, std::uint32_t otherRgb);
    RepaintingWindow(const RepaintingWindow&) = delete;
    RepaintingWindow& operator=(const RepaintingWindow&) = delete;

    // Whether it came on the screen in time and repaints there.
    bool Repainting() const { return m_painter.joinable(); }

private:
    void Repaint(std::stop_token stop, std::uint32_t rgb, std::uint32_t otherRgb);

    struct Disconnect {
        void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
    };
    std::unique_ptr<xcb_connection_t, Disconnect> m_connection;
    xcb_window_t m_window = XCB_WINDOW_NONE;
    xcb_rectangle_t m_area{};
    // Stopped and joined first, while the connection is still open.
    std::jthread m_painter;
};
