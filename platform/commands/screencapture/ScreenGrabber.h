#pragma once

#include "platform/commands/screencapture/Display.h"
#include "platform/commands/screencapture/Outcome.h"
#include "platform/commands/screencapture/PixelView.h"
#include "platform/commands/screencapture/Rect.h"
#include "platform/commands/screencapture/XcbHandles.h"

#include <xcb/shm.h>

#include <cstdint>
#include <memory>
#include <vector>

// Reads what the screen shows. Through shared memory (MIT-SHM) where the
// server offers it, which spares copying the pixels through the socket; with
// a plain GetImage otherwise, or when the server cannot reach our memory (a
// display on another machine).
class ScreenGrabber {
public:
    enum class Transport {
        SharedMemoryWhenOffered,
        Socket,
    };

    explicit ScreenGrabber(const Display& display, Transport transport = Transport::SharedMemoryWhenOffered);
    ~ScreenGrabber();
    ScreenGrabber(const ScreenGrabber&) = delete;
    ScreenGrabber& operator=(const ScreenGrabber&) = delete;

    // The pixels of that part of the root window, which must lie on the
    // screen. The view holds until the next grab or the grabber's end.
    Outcome<PixelView> Grab(const Rect& area);

    // Whether the last grab went through shared memory.
    bool UsedSharedMemory() const { return m_usedSharedMemory; }

private:
    class SharedSegment;

    const std::uint32_t* GrabShared(const Rect& area);
    Outcome<const std::uint32_t*> GrabThroughSocket(const Rect& area);
    PixelView InScreenOrder(const std::uint32_t* words, const Rect& area);

    const Display& m_display;
    Transport m_transport;
    std::unique_ptr<SharedSegment> m_segment;
    XcbReply<xcb_get_image_reply_t> m_image;
    std::vector<std::uint32_t> m_converted;
    bool m_usedSharedMemory = false;
};
