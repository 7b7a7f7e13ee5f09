#pragma once

#include "tests/qt/DisplaySupport.h"

#include <xcb/xcb.h>

#include <chrono>
#include <vector>

// A real window manager, openbox, that a test starts on the shared display
// and ends again by its pid, leaving the root window's properties as it
// found them.
class Openbox {
public:
    explicit Openbox(X11Session& x11);
    ~Openbox();
    Openbox(const Openbox&) = delete;
    Openbox& operator=(const Openbox&) = delete;

    // Whether openbox has taken over the screen in time.
    bool Managing(std::chrono::milliseconds timeout = 20s);

private:
    X11Session& m_x11;
    std::vector<xcb_atom_t> m_rootProperties;
    ChildProcess m_process;
};
