#pragma once

#include "platform/qt/SizeRequests.h"
#include "platform/runtime/Backend.h"

#include <QPoint>
#include <QSize>

#include <memory>
#include <optional>

class QtBackend;
class QtMenuBarView;
class QWidget;
class WindowFrame;

// A window on screen: a top-level widget holding the menu bar, when the
// window shows one, above the content area. The content area has the
// window's Width and Height, and controls sit in it at their designed
// places, so a menu bar never pushes them. Widgets are named for what they
// show: the top-level after the window's class, the content area "content",
// and each control's widget after the control.
//
// A window first opens at the default placement (DefaultPlace) when its
// Placement is 0; a window shown again comes back where it was when it
// was taken off the screen. Either way the place is set on the widget
// before it is shown, so that Qt tells a window manager the position as
// the user's choice, which managers keep; where one puts the window
// elsewhere all the same, showing moves it there (ShowOnScreen).
class QtWindowPeer : public WindowPeer {
public:
    QtWindowPeer(Window& window, QtBackend& backend);
    ~QtWindowPeer() override;

    std::unique_ptr<ControlPeer> CreateControlPeer(RectControl& control) override;
    void Changed(WindowChange change) override;
    void Closed() override;

    // The application's menu tree, or an item's state, changed.
    void MenusChanged();

    // Tiling window managers show dialogs, and windows of a fixed size, at
    // their own size, floating above the tiles, and stretch every other
    // window over a tile of its own. Controls keep their designed places,
    // so a stretched window would show them in a corner of a great empty
    // area: a window that the user may resize is therefore a dialog of the
    // program's main window (DialogOwner).
    bool IsDialog() const;
    // The window's top-level widget while it is on the screen; none while
    // it is hidden.
    QWidget* Shown() const;
    // The window that this dialog belongs with is closing, and the dialog
    // stays: Qt's Wayland platform would close it with its owner.
    void ReleaseFrom(const QWidget& owner);

private:
    void ApplyFrame();
    void ApplySize();
    void ApplyBackColor();
    void ApplyVisible();
    void RememberPlace();
    void MoveToPlace();
    void ApplyOwner();
    void ApplyMenuBar();
    void PlaceChildren(QSize outer);
    void FrameResized(QSize outer, bool reported);
    int MenuBarHeight(int width) const;

    Window& m_window;
    QtBackend& m_backend;
    std::unique_ptr<WindowFrame> m_frame;
    QWidget* m_content = nullptr;
    std::unique_ptr<QtMenuBarView> m_menuBar;
    // Where the window's content stood on the screen when it was last
    // taken off it; nothing before it was first placed.
    std::optional<QPoint> m_place;
    SizeRequests m_sizeRequests;
};
