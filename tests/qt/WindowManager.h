#pragma once

#include "tests/qt/DisplaySupport.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// A real window manager on the test's X display, for any display test that
// needs one: started by the test with a configuration of the test's own,
// ended by its pid, and gone without a trace, the root window's properties
// left as it found them.
class WindowManager {
public:
    // openbox and icewm stack windows; i3 tiles all but dialogs and windows
    // of a fixed size, which it floats.
    enum class Kind { Openbox, I3, Icewm };

    WindowManager(X11Session& x11, Kind kind);
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    static std::string Name(Kind kind);

    // Whether it has taken over the screen in time.
    bool Managing(std::chrono::milliseconds timeout = 20s);

    // Gives i3 a command, as its user would with i3-msg (such as
    // "[title=\"^Name$\"] resize set 400 300"); what i3 answered.
    CommandResult I3Command(const std::string& command);

private:
    std::vector<std::string> CommandLine(Kind kind);

    X11Session& m_x11;
    std::vector<xcb_atom_t> m_rootProperties;
    TempFolder m_folder;
    std::unique_ptr<ChildProcess> m_process;
};

// Names the kind of window manager in the names of parameterised tests and
// in their messages.
std::string WindowManagerName(const testing::TestParamInfo<WindowManager::Kind>& kind);
void PrintTo(WindowManager::Kind kind, std::ostream* out);
