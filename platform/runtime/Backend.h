#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Window;
class RectControl;

// What changed on a window or control, so that a backend can mirror it.
enum class WindowChange { Title, Size, Limits, Frame, Visible, MenuBar, BackColor };
enum class ControlChange {
    Bounds,
    Enabled,
    Visible,
    Caption, // Caption of buttons and boxes, Text of labels and fields
    Value,
    Font,
    Style, // colours, alignment, borders and the other looks of the control
    Backdrop,
    Repaint,
};

// A backend's on-screen form of one control. The control keeps all state;
// the peer reads what it needs when told that something changed.
class ControlPeer {
public:
    virtual ~ControlPeer() = default;
    virtual void Changed(ControlChange change) = 0;
};

// A backend's on-screen form of one window.
class WindowPeer {
public:
    virtual ~WindowPeer() = default;
    virtual std::unique_ptr<ControlPeer> CreateControlPeer(RectControl& control) = 0;
    // A change of Visible to False returns only when the window is really
    // off the screen: the next thing a caller may do is capture the screen.
    virtual void Changed(WindowChange change) = 0;
    // The window has ended: the peer goes away with its controls.
    virtual void Closed() = 0;
};

// One filter of a save dialog: a name and the extensions it stands for.
struct FileFilter {
    std::string name;
    std::vector<std::string> extensions; // without the dot
};

// The modal dialogs and the browser, behind one seam so that tests can script
// the answers and read what was shown.
class DialogService {
public:
    virtual ~DialogService() = default;
    virtual void MsgBox(const std::string& text) = 0;
    // The chosen file's absolute path, or nothing when cancelled.
    virtual std::optional<std::string> GetSaveFolderItem(const FileFilter& filter,
                                                         const std::string& proposedName) = 0;
    // The chosen folder's absolute path, or nothing when cancelled.
    virtual std::optional<std::string> SelectFolder() = 0;
    virtual void ShowURL(const std::string& url) = 0;
};

enum class StandardEdit { Undo, Cut, Copy, Paste, Clear };

// The size of the part of the main screen where windows go: the screen less
// the desktop's panels and docks, in pixels.
struct ScreenArea {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// A presentation of the framework: windows on a screen, an event loop with
// its clock, and the dialogs. The framework's state and rules never live here.
class Backend {
public:
    virtual ~Backend() = default;

    virtual std::unique_ptr<WindowPeer> CreateWindowPeer(Window& window) = 0;
    // The application's menu tree or an item's enabled state changed.
    virtual void MenusChanged() = 0;
    // Editing on whatever text field has the keyboard focus.
    virtual void PerformStandardEdit(StandardEdit edit) = 0;
    // Whether the application's menus are to be offered outside the
    // windows, since none of them is on the screen to show its menu bar
    // (see RuntimeMenusOfferedElsewhere). Where the desktop has no place for
    // them, nothing changes.
    virtual void OfferMenusElsewhere(bool offer) = 0;

    // Runs until QuitLoop; returns at once when the loop was asked to quit
    // before it started.
    virtual void RunLoop() = 0;
    virtual void QuitLoop() = 0;

    // Milliseconds on the clock that drives timers.
    virtual std::int64_t NowMs() = 0;
    // Asks to be woken at the given time to fire the due timers (through
    // RuntimeFireDueTimers); nothing means no timer is armed.
    virtual void WakeAt(std::optional<std::int64_t> dueMs) = 0;

    virtual DialogService& Dialogs() = 0;

    virtual ScreenArea AvailableScreenArea() = 0;
};
