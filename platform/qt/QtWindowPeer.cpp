/*
 * Backs a framework Window with a Qt top-level WindowFrame, which holds an optional menu bar above
 * a native content widget where control peers are placed. Framework changes arrive through Changed
 * and MenusChanged and are applied to the frame. The frame's close, resize and minimise events
 * come back through callbacks set in the constructor, and reach the Window inside GuardUserAction.
 * The outer size is the Window's content size plus the menu bar's height, which ApplySize,
 * PlaceChildren and FrameResized each account for. After Closed, m_frame is null and every entry
 * point returns early.
 */
#include "platform/qt/QtWindowPeer.h"

#include "platform/menus/MenuItem.h"
#include "platform/qt/FrontWindow.h"
#include "platform/qt/QtBackend.h"
#include "platform/qt/QtControlPeer.h"
#include "platform/qt/QtGuard.h"
#include "platform/qt/QtMenuBarView.h"
#include "platform/qt/X11OffScreen.h"
#include "platform/qt/X11OnScreen.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Runtime.h"
#include "platform/windows/Window.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QResizeEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <functional>

// The top-level widget. The peer decides what a close or a resize means,
// and tells the framework when the window was minimised or restored.
class WindowFrame : public QWidget {
public:
    std::function<void()> onClose;
    // The new size, and whether the window system reports it rather than
    // Qt passing on the program's own resize.
    std::function<void(QSize, bool)> onResize;
    std::function<void(bool)> onMinimized;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        // The framework closes the window, or refuses to; Qt never does.
        event->ignore();
        // The handler is copied first: the close it starts can reach Closed, which clears onClose
        // while the handler is still running.
        if (auto handler = onClose)
            handler();
    }

    void resizeEvent(QResizeEvent* event) override
    {
        if (auto handler = onResize)
            handler(event->size(), event->spontaneous());
    }

    void changeEvent(QEvent* event) override
    {
        QWidget::changeEvent(event);
        // Any state change reports here, so a maximise also passes false and becomes UserRestore.
        if (event->type() == QEvent::WindowStateChange) {
            if (auto handler = onMinimized)
                handler(isMinimized());
        }
    }
};

namespace {

bool AppHasMenuBar()
{
    auto app = GetAppObject();
    return app && app->MenuBar();
}

}

QtWindowPeer::QtWindowPeer(Window& window, QtBackend& backend)
    : m_window(window), m_backend(backend), m_frame(std::make_unique<WindowFrame>())
{
    m_backend.Enrol(*this);
    m_frame->setObjectName(QString::fromStdString(window.RegisteredName()));
    // The frame owns the content widget, and it is deleted along with the frame.
    m_content = NewChild<QWidget>(m_frame.get());
    m_content->setObjectName("content");
    // The content area is a window of its own for the window system, so
    // that its place and size can be read there.
    m_content->setAttribute(Qt::WA_NativeWindow);

    // These capture this. Closed and the destructor clear them, so no event reaches a peer that is
    // gone.
    m_frame->onClose = [this] { GuardUserAction([this] { m_window.UserClose(); }); };
    // Not guarded here; FrameResized guards its own call into the Window.
    m_frame->onResize = [this](QSize outer, bool reported) { FrameResized(outer, reported); };
    m_frame->onMinimized = [this](bool minimized) {
        GuardUserAction([&] { minimized ? m_window.UserMinimize() : m_window.UserRestore(); });
    };

    m_frame->setWindowTitle(QString::fromStdString(window.Title()));
    // ApplyFrame sizes the window with no bar yet. ApplyMenuBar sizes it again once the bar
    // exists, adding the bar's height.
    ApplyFrame();
    ApplyBackColor();
    ApplyMenuBar();
}

QtWindowPeer::~QtWindowPeer()
{
    m_backend.Withdraw(*this);
    if (m_frame) {
        m_frame->onClose = nullptr;
        m_frame->onResize = nullptr;
        m_frame->onMinimized = nullptr;
    }
}

std::unique_ptr<ControlPeer> QtWindowPeer::CreateControlPeer(RectControl& control)
{
    return CreateQtControlPeer(control, *m_content);
}

void QtWindowPeer::Changed(WindowChange change)
{
    if (!m_frame)
        return;
    switch (change) {
    case WindowChange::Title:
        m_frame->setWindowTitle(QString::fromStdString(m_window.Title()));
        break;
    // ApplySize sets both the size and the limits, so either change runs all of it.
    case WindowChange::Size:
    case WindowChange::Limits:
        ApplySize();
        break;
    case WindowChange::Frame:
        ApplyFrame();
        break;
    case WindowChange::Visible:
        ApplyVisible();
        break;
    case WindowChange::MenuBar:
        ApplyMenuBar();
        break;
    case WindowChange::BackColor:
        ApplyBackColor();
        break;
    }
}

void QtWindowPeer::Closed()
{
    if (!m_frame)
        return;
    // Dialogs whose transient parent is this frame are let go before the frame goes.
    m_backend.ReleaseDialogsOf(*m_frame);
    m_frame->onClose = nullptr;
    m_frame->onResize = nullptr;
    m_frame->onMinimized = nullptr;
    // The bar view goes first; its own destructor hides the bar and defers deleting it.
    m_menuBar.reset();
    m_frame->hide();
    // The close may come from inside one of the window's own signals.
    m_frame.release()->deleteLater();
}

void QtWindowPeer::MenusChanged()
{
    if (!m_frame)
        return;
    ApplyMenuBar();
}

bool QtWindowPeer::IsDialog() const
{
    return m_window.Resizeable();
}

QWidget* QtWindowPeer::Shown() const
{
    // Null when the window is hidden or closed.
    return m_frame && m_frame->isVisible() ? m_frame.get() : nullptr;
}

void QtWindowPeer::ApplyFrame()
{
    // With CustomizeWindowHint, only the buttons added here appear. Maximise also needs the window
    // to be resizeable.
    Qt::WindowFlags flags = (IsDialog() ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (m_window.CloseButton())
        flags |= Qt::WindowCloseButtonHint;
    if (m_window.MinimizeButton())
        flags |= Qt::WindowMinimizeButtonHint;
    if (m_window.MaximizeButton() && m_window.Resizeable())
        flags |= Qt::WindowMaximizeButtonHint;
    // Read before the flags change, since setWindowFlags hides the frame.
    const bool fullScreenChanged = m_frame->isFullScreen() != m_window.FullScreen();
    if (flags != m_frame->windowFlags()) {
        // Qt takes a window off the screen to change its flags.
        const bool shown = m_frame->isVisible();
        // The place is saved while the frame is still shown, so ApplyVisible puts it back where it
        // was.
        RememberPlace();
        m_frame->setWindowFlags(flags);
        if (shown)
            ApplyVisible();
    } else if (fullScreenChanged && m_frame->isVisible()) {
        ApplyVisible();
    }
    // Reached in every branch, so the size and limits always follow a frame change.
    ApplySize();
}

void QtWindowPeer::ApplySize()
{
    const int width = m_window.Width();
    const int height = m_window.Height();
    const int bar = MenuBarHeight(width);
    // For example, 400×300 content with a 24-pixel bar gives a 400×324 frame.
    const QSize outer(width, height + bar);
    if (m_frame->size() != outer)
        m_sizeRequests.Asked(outer);
    if (m_window.Resizeable()) {
        m_frame->setMinimumSize(m_window.MinWidth(), m_window.MinHeight() + bar);
        // Clamped after adding the bar, so a maximum near QWIDGETSIZE_MAX cannot go beyond it.
        m_frame->setMaximumSize(std::min(m_window.MaxWidth(), QWIDGETSIZE_MAX),
                                std::min(m_window.MaxHeight() + bar, QWIDGETSIZE_MAX));
    } else {
        m_frame->setFixedSize(outer);
    }
    m_frame->resize(outer);
    // Children are placed now, because no resize event comes when the size does not change.
    PlaceChildren(outer);
}

void QtWindowPeer::ApplyBackColor()
{
    m_content->setAutoFillBackground(m_window.HasBackColor());
    if (!m_window.HasBackColor())
        return;
    const Color color = m_window.BackColor();
    QPalette palette = m_content->palette();
    palette.setColor(QPalette::Window, QColor(color.Red(), color.Green(), color.Blue()));
    m_content->setPalette(palette);
}

void QtWindowPeer::ApplyVisible()
{
    if (!m_window.Visible()) {
        // The place is saved before hiding, so showing again returns the window to it.
        RememberPlace();
        HideFromScreen(*m_frame);
        return;
    }
    if (m_window.FullScreen()) {
        m_frame->showFullScreen();
    } else if (m_frame->isVisible()) {
        // An already visible frame is shown normally, which leaves full screen or the minimised
        // state.
        m_frame->showNormal();
    } else {
        // On a first show, the place and the owner are set before the window maps.
        MoveToPlace();
        ApplyOwner();
        ShowOnScreen(*m_frame, m_place);
    }
    BringToFront(*m_frame, m_backend.LastUserInputTime());
}

void QtWindowPeer::RememberPlace()
{
    // A hidden or full-screen frame leaves the saved place as it was. When InsideOnScreen gives
    // nothing, the frame's own top-left is used.
    if (m_frame->isVisible() && !m_frame->isFullScreen())
        m_place = InsideOnScreen(*m_frame).value_or(m_frame->geometry().topLeft());
}

void QtWindowPeer::MoveToPlace()
{
    // Only a window with Placement 0 and no saved place takes the backend's next default place,
    // and only once; after that, the saved place is used.
    if (!m_place && m_window.Placement() == 0)
        m_place = m_backend.NextDefaultPlace(m_frame->size());
    // The frame's geometry is that of its inside, so the content lands on
    // the place whatever frame a window manager puts around it.
    if (m_place)
        m_frame->setGeometry(QRect(*m_place, m_frame->size()));
}

void QtWindowPeer::ApplyOwner()
{
    if (!IsDialog())
        return;
    QWidget* owner = m_backend.DialogOwner();
    // This makes sure windowHandle() is not null before its transient parent is set.
    m_frame->createWinId();
    // With no owner, any earlier transient parent is cleared.
    m_frame->windowHandle()->setTransientParent(owner ? owner->windowHandle() : nullptr);
}

void QtWindowPeer::ReleaseFrom(const QWidget& owner)
{
    QWindow* handle = m_frame ? m_frame->windowHandle() : nullptr;
    // Only a link to this owner is cut; a dialog that another window owns keeps its owner.
    if (handle && handle->transientParent() == owner.windowHandle())
        handle->setTransientParent(nullptr);
}

void QtWindowPeer::ApplyMenuBar()
{
    const bool wanted = m_window.MenuBarVisible() && AppHasMenuBar();
    if (wanted && !m_menuBar)
        m_menuBar = std::make_unique<QtMenuBarView>(*m_frame);
    else if (!wanted && m_menuBar)
        m_menuBar.reset();
    if (m_menuBar)
        m_menuBar->Sync();
    // Adding or removing the bar changes the frame's outer height, so the size is applied again.
    ApplySize();
}

void QtWindowPeer::PlaceChildren(QSize outer)
{
    const int bar = MenuBarHeight(outer.width());
    if (m_menuBar)
        m_menuBar->Bar().setGeometry(0, 0, outer.width(), bar);
    // The content takes 0 height rather than a negative one when the frame is shorter than the
    // bar.
    m_content->setGeometry(0, bar, outer.width(), std::max(0, outer.height() - bar));
}

void QtWindowPeer::FrameResized(QSize outer, bool reported)
{
    PlaceChildren(outer);
    // The program's own resizes, answers to its requests and hidden frames report nothing.
    if (!reported || m_sizeRequests.Answers(outer) || !m_frame->isVisible())
        return;
    const QSize content = m_content->size();
    // A content size that the Window already has leaves nothing to report.
    if (content.width() == m_window.Width() && content.height() == m_window.Height())
        return;
    // The Window is told the content size, not the frame size that includes the bar.
    GuardUserAction([&] { m_window.UserResize(content.width(), content.height()); });
}

int QtWindowPeer::MenuBarHeight(int width) const
{
    if (!m_menuBar)
        return 0;
    const QMenuBar& bar = m_menuBar->Bar();
    const int height = bar.heightForWidth(width);
    // Where heightForWidth gives 0 or less, the bar's size hint gives the height instead.
    return height > 0 ? height : bar.sizeHint().height();
}
