#pragma once

#include "platform/commands/screencapture/Display.h"
#include "platform/commands/screencapture/Rect.h"

#include <xcb/xcb.h>

#include <array>

// The frame that shows the section while it is dragged out: four thin
// windows of the tool's own, white between black edges so that they show on
// any picture. They lie just outside the section, so they never get into
// the capture, and they are windows rather than drawing on the screen, so
// they show on composited desktops too.
class RubberBand {
public:
    // Its width in pixels on each side of the section.
    static constexpr int Thickness = 3;

    explicit RubberBand(const Display& display);
    ~RubberBand();
    RubberBand(const RubberBand&) = delete;
    RubberBand& operator=(const RubberBand&) = delete;

    // Frames the section, showing the frame the first time.
    void Show(const Rect& section);

private:
    void Place(xcb_window_t window, const Rect& outer);

    const Display& m_display;
    std::array<xcb_window_t, 4> m_edges {};
    bool m_shown = false;
};
