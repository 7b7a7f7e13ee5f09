#include "platform/commands/screencapture/Display.h"
#include "platform/commands/screencapture/ScreenGrabber.h"
#include "tests/commands/XTestDisplay.h"

using ScreenGrabberOnDisplay = XTestDisplay;

// Both ways of reading the screen give the pixels that it shows, at the right
// places and in the right colour order; the server of the tests offers
// shared memory, so that way must be taken.
TEST_F(ScreenGrabberOnDisplay, SharedMemoryAndTheSocketGiveTheSamePixels)
{
    ColourRoot(0x0a0b0c);
    MapWindow({ 40, 30, 20, 10 }, 0x123456);
    auto display = Display::Open();
    ASSERT_TRUE(display.Ok()) << display.Error();
    const Rect area { 35, 25, 40, 30 };

    for (auto transport : { ScreenGrabber::Transport::SharedMemoryWhenOffered, ScreenGrabber::Transport::Socket }) {
        ScreenGrabber grabber(display.Value(), transport);
        auto pixels = grabber.Grab(area);
        ASSERT_TRUE(pixels.Ok()) << pixels.Error();
        EXPECT_EQ(grabber.UsedSharedMemory(), transport == ScreenGrabber::Transport::SharedMemoryWhenOffered);
        const PixelView view = pixels.Value();
        ASSERT_EQ(view.width, area.width);
        ASSERT_EQ(view.height, area.height);
        for (int y = 0; y < area.height; ++y) {
            for (int x = 0; x < area.width; ++x) {
                const bool inWindow = x >= 5 && x < 25 && y >= 5 && y < 15;
                ASSERT_EQ(view.Row(y)[x] & 0xffffff, inWindow ? 0x123456u : 0x0a0b0cu) << x << "," << y;
            }
        }
    }
}

TEST_F(ScreenGrabberOnDisplay, RefusesAnAreaOffTheScreen)
{
    auto display = Display::Open();
    ASSERT_TRUE(display.Ok()) << display.Error();
    ScreenGrabber grabber(display.Value());
    const Rect screen = display.Value().Bounds();
    for (const Rect& area : { Rect { -1, 0, 10, 10 }, Rect { screen.width - 5, 0, 10, 10 }, Rect { 0, 0, 0, 10 } }) {
        auto pixels = grabber.Grab(area);
        ASSERT_FALSE(pixels.Ok());
        EXPECT_EQ(pixels.Error(), "cannot capture the screen: the area is not on the screen");
    }
}
