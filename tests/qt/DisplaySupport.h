#pragma once

#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Helpers of the tests on a real X display: processes started and ended by
// their pids, commands with a time limit, and the server's view of windows.

using namespace std::chrono_literals;

// A process whose stdout the test reads line by line. It is ended by its
// pid when the test lets go of it while it still runs.
class ChildProcess {
public:
    explicit ChildProcess(const std::vector<std::string>& argv);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t Pid() const { return m_pid; }
    // The next line of output, or nothing when none came in time.
    std::optional<std::string> ReadLine(std::chrono::milliseconds timeout);
    // Reads lines until one equals the expected; false when none did in time.
    bool WaitForLine(const std::string& expected, std::chrono::milliseconds timeout = 20s);
    // Every line read so far, for failure messages.
    std::string Transcript() const;
    // The exit status, or nothing when the process did not end in time.
    std::optional<int> WaitForExit(std::chrono::milliseconds timeout = 20s);

private:
    pid_t m_pid = -1;
    int m_output = -1;
    std::string m_pending;
    std::vector<std::string> m_lines;
    bool m_exited = false;
};

struct CommandResult {
    int status = -1;
    std::string output;
};

// Runs a command to its end, or ends it when it takes longer than allowed.
CommandResult RunCommand(const std::vector<std::string>& argv, std::chrono::milliseconds timeout = 20s);

// Gives the window the keyboard and types the keys (xdotool's names) into it.
void SendKeys(unsigned window, const std::string& keys);

struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// A connection of the test's own to the X server.
class X11Session {
public:
    X11Session();

    // The shown top-level windows of a process (by the pid that each
    // names), with that title or with any title, once there are at least
    // that many; fewer when they did not come in time.
    std::vector<xcb_window_t> WindowsOf(pid_t pid, const std::optional<std::string>& title, std::size_t atLeast = 1,
                                        std::chrono::milliseconds timeout = 20s);
    std::string Title(xcb_window_t window);
    std::vector<xcb_window_t> Children(xcb_window_t window);
    // A window's place on the screen and its size.
    ScreenRect Geometry(xcb_window_t window);
    // The window that stands for it on the screen: a window manager's frame
    // around it, or the window itself when it has none.
    xcb_window_t Frame(xcb_window_t window);
    // The whole screen: the root window's size.
    ScreenRect Screen() { return Geometry(m_root); }
    // The content area of a program's window: its native child below the
    // menu bar, reaching down to the window's bottom edge.
    ScreenRect ContentArea(xcb_window_t window);
    // Asks the window to close, as a window manager's close box does.
    void RequestClose(xcb_window_t window);
    // The window that a window manager names active, and the window that
    // has the keyboard focus.
    xcb_window_t ActiveWindow();
    xcb_window_t InputFocus();
    // Whether the window stands above the other on the screen, each with
    // its window manager's frame.
    bool StackedAbove(xcb_window_t window, xcb_window_t other);
    // Shows a window of the test's own, as another program's, with that
    // title and of a fixed size, so that a tiling window manager floats it
    // as it does the program's dialogs; it goes with the session.
    xcb_window_t OpenWindow(const ScreenRect& place, const std::string& title);
    // Whether the window is mapped and so on the screen.
    bool Viewable(xcb_window_t window);
    // Waits until another client holds the pointer, as the capture tool does
    // while the user picks; false when none did in time.
    bool WaitForPointerGrab(std::chrono::milliseconds timeout = 20s);
    // Paints the whole screen in one colour: the root's background.
    void PaintRoot(std::uint32_t rgb);
    // The colour that the screen shows at a point, as 0xrrggbb.
    std::uint32_t ColourAt(int x, int y);
    // The properties of the root window, such as a window manager leaves
    // there, and their removal.
    std::vector<xcb_atom_t> RootProperties();
    void DeleteRootProperty(xcb_atom_t property);
    // The window that a running window manager names on the root, or none.
    xcb_window_t WindowManagerCheck();
    // The window that holds a selection, such as a tray's; none when none.
    xcb_window_t SelectionOwner(const char* selection);

private:
    struct Disconnect {
        void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
    };
    xcb_atom_t Atom(const char* name);
    std::vector<xcb_window_t> TopLevelWindows();
    pid_t ProcessOf(xcb_window_t window);
    std::string TextProperty(xcb_window_t window, const char* property);
    bool HasProperty(xcb_window_t window, const char* property);

    std::unique_ptr<xcb_connection_t, Disconnect> m_connection;
    xcb_window_t m_root = XCB_WINDOW_NONE;
};
