#pragma once

#include "platform/commands/screencapture/Rect.h"
#include "platform/commands/screencapture/XcbHandles.h"
#include "tests/commands/ChildProcess.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// A test on the X display that scripts/test starts: it colours the root,
// maps windows of known places and colours, and drives the pointer and the
// keyboard with xdotool. Colours are 0xRRGGBB. Skipped only without DISPLAY.
class XTestDisplay : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    xcb_connection_t* Connection() const { return m_connection.get(); }
    Rect Screen() const;

    void ColourRoot(std::uint32_t colour);
    // Maps a window whose outer corner is at the rectangle's corner; its
    // inside is the rectangle's size.
    xcb_window_t MapWindow(const Rect& inside, std::uint32_t colour, int border = 0, std::uint32_t borderColour = 0);
    // Waits until the child holds the pointer; false when it ended before
    // or never did.
    bool WaitForPointerGrab(ChildProcess& child);
    void Xdotool(const std::vector<std::string>& arguments);
    // Makes sure the server has handled every request sent so far.
    void Sync();

private:
    XcbConnection m_connection;
    xcb_screen_t* m_screen = nullptr;
    std::vector<xcb_window_t> m_windows;
};

// The picture file as QtGui's reader decodes it.
QImage ReadPicture(const std::string& path);

// How many pixels of the picture's rectangle are not of the colour.
int PixelsNotOfColour(const QImage& picture, const Rect& area, std::uint32_t colour);
