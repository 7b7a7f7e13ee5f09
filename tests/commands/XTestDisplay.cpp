/*
 * Implements the X fixture and two picture helpers. SetUp connects to the server that DISPLAY
 * names, or skips the test when DISPLAY is unset. It checks for a 24-bit root whose white is
 * 0xffffff, so colours can be passed straight through as pixel values. Every window that MapWindow
 * makes is recorded so TearDown can destroy it. Each change ends with Sync, a round trip that
 * makes the server's state match before a capture runs. WaitForPointerGrab polls by trying to grab
 * the pointer itself. ReadPicture and PixelsNotOfColour let a test check captured PNGs region by
 * region.
 */
#include "tests/commands/XTestDisplay.h"

#include <chrono>
#include <cstdlib>
#include <thread>

void XTestDisplay::SetUp()
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "DISPLAY is not set";
    // A null display name makes xcb use DISPLAY.
    m_connection.reset(xcb_connect(nullptr, nullptr));
    ASSERT_EQ(xcb_connection_has_error(m_connection.get()), 0) << "cannot reach DISPLAY " << std::getenv("DISPLAY");
    // Only the first screen is used.
    m_screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection.get())).data;
    // The colours below are written as pixels of a 24-bit TrueColor screen,
    // the kind that scripts/test starts.
    ASSERT_EQ(m_screen->root_depth, 24);
    ASSERT_EQ(m_screen->white_pixel, 0xffffffu);
}

void XTestDisplay::TearDown()
{
    // Nothing to clean when SetUp skipped before connecting.
    if (!m_connection)
        return;
    for (xcb_window_t window : m_windows)
        xcb_destroy_window(Connection(), window);
    // Makes sure the windows are gone before the next test draws.
    Sync();
}

Rect XTestDisplay::Screen() const
{
    return { 0, 0, m_screen->width_in_pixels, m_screen->height_in_pixels };
}

void XTestDisplay::ColourRoot(std::uint32_t colour)
{
    xcb_change_window_attributes(Connection(), m_screen->root, XCB_CW_BACK_PIXEL, &colour);
    // Changing the background repaints nothing by itself. A clear with width and height 0 covers
    // the whole root, so the new colour shows at once.
    xcb_clear_area(Connection(), 0, m_screen->root, 0, 0, 0, 0);
    Sync();
}

xcb_window_t XTestDisplay::MapWindow(const Rect& inside, std::uint32_t colour, int border, std::uint32_t borderColour)
{
    const xcb_window_t window = xcb_generate_id(Connection());
    // The values follow the order of the mask's bits: back pixel, border pixel, override-redirect.
    // Override-redirect set to 1 keeps a window manager from moving or framing the window.
    const std::uint32_t values[] = { colour, borderColour, 1 };
    xcb_create_window(Connection(), XCB_COPY_FROM_PARENT, window, m_screen->root, static_cast<std::int16_t>(inside.x),
        static_cast<std::int16_t>(inside.y), static_cast<std::uint16_t>(inside.width), static_cast<std::uint16_t>(inside.height),
        static_cast<std::uint16_t>(border), XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
        XCB_CW_BACK_PIXEL | XCB_CW_BORDER_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
    xcb_map_window(Connection(), window);
    m_windows.push_back(window);
    Sync();
    return window;
}

bool XTestDisplay::WaitForPointerGrab(ChildProcess& child)
{
    // About 15 s in 10 ms steps, so at most roughly 1500 attempts; polling also ends as soon as
    // the child exits.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (std::chrono::steady_clock::now() < deadline && child.Running()) {
        XcbReply<xcb_grab_pointer_reply_t> reply(xcb_grab_pointer_reply(Connection(),
            xcb_grab_pointer(Connection(), 0, m_screen->root, 0, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE,
                XCB_CURRENT_TIME),
            nullptr));
        // The server refused because another client holds the pointer, which is what is being
        // waited for.
        if (reply && reply->status == XCB_GRAB_STATUS_ALREADY_GRABBED)
            return true;
        // If this fixture's own grab took, it is released at once; otherwise it would keep the
        // child from grabbing.
        if (reply && reply->status == XCB_GRAB_STATUS_SUCCESS) {
            xcb_ungrab_pointer(Connection(), XCB_CURRENT_TIME);
            Sync();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

void XTestDisplay::Xdotool(const std::vector<std::string>& arguments)
{
    // xdotool is looked up on PATH; a failure stops the test with its stderr.
    const Finished run = RunToEnd("xdotool", arguments);
    ASSERT_EQ(run.status, 0) << run.errors;
}

void XTestDisplay::Sync()
{
    // GetInputFocus is answered only after the server has handled every earlier request, so
    // waiting for the reply is the sync.
    XcbReply<xcb_get_input_focus_reply_t> reply(
        xcb_get_input_focus_reply(Connection(), xcb_get_input_focus(Connection()), nullptr));
}

QImage ReadPicture(const std::string& path)
{
    QImage picture;
    picture.load(QString::fromStdString(path), "PNG");
    return picture;
}

int PixelsNotOfColour(const QImage& picture, const Rect& area, std::uint32_t colour)
{
    int wrong = 0;
    for (int y = area.y; y < area.y + area.height; ++y) {
        for (int x = area.x; x < area.x + area.width; ++x) {
            // The mask drops the alpha byte so only 0xRRGGBB is compared. For example, a 10x5 area
            // checks 50 pixels and returns 0 when all of them match.
            if ((picture.pixel(x, y) & 0xffffff) != colour)
                ++wrong;
        }
    }
    return wrong;
}
