/*
 * Starts openbox with session management off and ends it in the destructor with SIGTERM, waiting
 * for it to exit. It then deletes each root-window property that was not there before. Managing
 * polls every 20ms until a window manager's check window shows on the root.
 */
#include "tests/qt/Openbox.h"

#include <signal.h>

#include <algorithm>
#include <string>
#include <thread>

// Members initialise in declaration order, so the root's properties are read before openbox is
// started.
Openbox::Openbox(X11Session& x11)
    : m_x11(x11), m_rootProperties(x11.RootProperties()),
      m_process(std::vector<std::string>{"openbox", "--sm-disable"})
{
}

Openbox::~Openbox()
{
    kill(m_process.Pid(), SIGTERM);
    m_process.WaitForExit();
    const auto before = m_rootProperties;
    for (xcb_atom_t property : m_x11.RootProperties()) {
        if (std::find(before.begin(), before.end(), property) == before.end())
            m_x11.DeleteRootProperty(property);
    }
}

bool Openbox::Managing(std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (m_x11.WindowManagerCheck() == XCB_WINDOW_NONE) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}
