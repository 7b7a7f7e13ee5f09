/*
 * Tests the Qt backend's windows. Each test builds a ShowcaseWindow or StretchWindow and checks
 * the frame widget, the content widget and the control widgets behind it. Tests that call
 * StartTestApp expect a menu bar above the content; the one that doesn't expects the content to
 * fill the frame. Resizes are fed in through QWindowSystemInterface, as if the window system had
 * reported them. Closes are followed by sending posted DeferredDelete events, so widgets deleted
 * later are gone before the checks.
 */
#include "tests/support/TestApp.h"
#include "tests/qt/QtTestSupport.h"
#include "tests/qt/QtTestWindows.h"

#include <QGuiApplication>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

using QtWindowTest = QtBackendTest;

namespace {

// Returns 0 when the frame is missing, has no menu bar, or has a hidden one, so sizes can always
// be compared as content plus this height.
int MenuBarHeight(const Window& window)
{
    QWidget* frame = FrameOf(window);
    auto* bar = frame ? frame->findChild<QMenuBar*>() : nullptr;
    return bar && bar->isVisibleTo(frame) ? bar->height() : 0;
}

// The window system reports a window's top-level widget at that size, as it
// does after the user's resize, or late after a request of the program.
void ReportFrameSize(QWidget& frame, QSize size)
{
    // SynchronousDelivery handles the change before the call returns, so the test can check sizes
    // right after it. The top left is kept, so only the size changes.
    QWindowSystemInterface::handleGeometryChange<QWindowSystemInterface::SynchronousDelivery>(
        frame.windowHandle(), QRect(frame.geometry().topLeft(), size));
}

}

TEST_F(QtWindowTest, TheContentAreaHasTheDesignedSizeBelowTheMenuBar)
{
    StartTestApp();
    auto window = Showcase();
    QWidget* frame = FrameOf(*window);
    QWidget* content = ContentOf(*window);
    ASSERT_TRUE(frame && content);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->windowTitle(), "Showcase");

    const int bar = MenuBarHeight(*window);
    EXPECT_GT(bar, 0);
    EXPECT_EQ(content->geometry(), QRect(0, bar, 320, 240));
    // The frame is the content's designed size plus the menu bar.
    EXPECT_EQ(frame->size(), QSize(320, 240 + bar));
}

TEST_F(QtWindowTest, ControlsSitAtTheirDesignedPlacesWhateverTheMenuBar)
{
    StartTestApp();
    auto window = Showcase();
    // Runs once with the menu bar shown and once with it hidden. Either way the content stays 320
    // by 240 and the controls keep their places within it.
    for (bool menuBar : {true, false}) {
        window->SetProperty({"MenuBarVisible", menuBar});
        EXPECT_EQ(MenuBarHeight(*window) > 0, menuBar);
        EXPECT_EQ(ContentOf(*window)->size(), QSize(320, 240));
        for (const ControlDesign& design : ShowcaseWindow::Designs()) {
            // The timer has no place in the design, so it is skipped.
            if (design.className == "Timer")
                continue;
            auto control = window->ControlNamed<RectControl>(design.name);
            QWidget* widget = WidgetOf(*window, design.name);
            EXPECT_EQ(widget->parentWidget(), ContentOf(*window)) << design.name;
            EXPECT_EQ(widget->geometry(),
                      QRect(control->Left(), control->Top(), control->Width(), control->Height()))
                << design.name;
            EXPECT_TRUE(widget->isVisible()) << design.name;
        }
    }
}

TEST_F(QtWindowTest, WithoutAnApplicationMenuBarTheContentFillsTheWindow)
{
    // No StartTestApp here, so there is no application menu bar.
    auto window = Showcase();
    EXPECT_EQ(ContentOf(*window)->geometry(), QRect(0, 0, 320, 240));
    EXPECT_EQ(FrameOf(*window)->size(), QSize(320, 240));
}

TEST_F(QtWindowTest, ResizeableDecidesTheLimitsAndTheTitleBarButtons)
{
    StartTestApp();
    auto fixed = Showcase();
    QWidget* fixedFrame = FrameOf(*fixed);
    // Equal limits mean the user cannot resize the window.
    EXPECT_EQ(fixedFrame->minimumSize(), fixedFrame->maximumSize());
    EXPECT_TRUE(fixedFrame->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(fixedFrame->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(fixedFrame->windowFlags() & Qt::WindowMaximizeButtonHint);

    auto stretch = Stretch();
    QWidget* frame = FrameOf(*stretch);
    const int bar = MenuBarHeight(*stretch);
    // The content's limits of 120 by 100 and 600 by 500 become frame limits, each with the bar's
    // height added.
    EXPECT_EQ(frame->minimumSize(), QSize(120, 100 + bar));
    EXPECT_EQ(frame->maximumSize(), QSize(600, 500 + bar));
    EXPECT_TRUE(frame->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(frame->windowFlags() & Qt::WindowMaximizeButtonHint);

    stretch->SetProperty({"CloseButton", false});
    EXPECT_FALSE(frame->windowFlags() & Qt::WindowCloseButtonHint);
    // In Qt, changing a widget's window flags hides it; this checks that the window is visible
    // afterwards.
    EXPECT_TRUE(frame->isVisible()) << "a shown window stays shown when its flags change";
}

TEST_F(QtWindowTest, TheUsersResizeReachesTheWindowAndLockedControlsFollow)
{
    StartTestApp();
    auto window = Stretch();
    QWidget* frame = FrameOf(*window);
    const int bar = MenuBarHeight(*window);

    // A 400 by 260 content area is 100 wider and 60 taller than designed. "anchored" moves from
    // (200, 150) to (300, 210), and "stretched" grows from 100 to 200 wide.
    ReportFrameSize(*frame, QSize(400, 260 + bar));
    EXPECT_EQ(window->Width(), 400);
    EXPECT_EQ(window->Height(), 260);
    EXPECT_EQ(ContentOf(*window)->size(), QSize(400, 260));
    EXPECT_EQ(WidgetOf(*window, "anchored")->geometry(), QRect(300, 210, 80, 30));
    EXPECT_EQ(WidgetOf(*window, "stretched")->geometry(), QRect(10, 10, 200, 20));
}

TEST_F(QtWindowTest, ALateNoticeOfASizeTheProgramAskedForIsNotTakenForTheUsersResize)
{
    StartTestApp();
    auto window = Stretch();
    QWidget* frame = FrameOf(*window);
    const int bar = MenuBarHeight(*window);
    const QSize shown = frame->size();

    // Fitted straight after it was shown, as a window is to its content,
    // before the window manager has told of the size it was shown at.
    window->SetWidth(230);
    window->SetHeight(225);
    // This reports the size the window was shown at, arriving after the two requests; the window
    // must keep 230 by 225 instead of going back.
    ReportFrameSize(*frame, shown);
    EXPECT_EQ(window->Width(), 230);
    EXPECT_EQ(window->Height(), 225);
    ReportFrameSize(*frame, QSize(230, 225 + bar));
    EXPECT_EQ(window->Width(), 230);
    EXPECT_EQ(window->Height(), 225);
    EXPECT_EQ(ContentOf(*window)->size(), QSize(230, 225));

    // Once the requests are answered, the same size is the user's.
    ReportFrameSize(*frame, shown);
    EXPECT_EQ(window->Width(), shown.width());
    EXPECT_EQ(window->Height(), shown.height() - bar);
}

TEST_F(QtWindowTest, AWindowTheUserMayResizeIsADialogOfTheMainWindowThatOutlivesIt)
{
    StartTestApp()->SetAutoQuit(false);
    auto main = Showcase();
    auto dialog = Stretch();
    QWidget* frame = FrameOf(*dialog);
    EXPECT_EQ(FrameOf(*main)->windowType(), Qt::Window);
    EXPECT_EQ(frame->windowType(), Qt::Dialog);
    // The resizable window is parented to the main window's native window for the window manager.
    EXPECT_EQ(frame->windowHandle()->transientParent(), FrameOf(*main)->windowHandle());
    EXPECT_NE(frame->minimumSize(), frame->maximumSize()) << "the dialog stays resizable";

    main->Hide();
    EXPECT_TRUE(Shown(*dialog)) << "the main window steps aside alone";
    main->Show();
    main->Close();
    // Runs the main window's deferred deletion, so the dialog's parent link has gone before the
    // checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(dialog->Closed());
    EXPECT_TRUE(Shown(*dialog)) << "the dialog stays when the main window closes";
    EXPECT_EQ(frame->windowHandle()->transientParent(), nullptr);

    // With no main window on the screen, a dialog shown again belongs with
    // none.
    dialog->Hide();
    // Shown again with no main window, it gets no transient parent.
    dialog->Show();
    EXPECT_TRUE(Shown(*dialog));
    EXPECT_EQ(frame->windowHandle()->transientParent(), nullptr);
}

TEST_F(QtWindowTest, TitleAndBackColorChangesReachTheWindow)
{
    auto window = Showcase();
    window->SetTitle("Renamed");
    EXPECT_EQ(FrameOf(*window)->windowTitle(), "Renamed");

    window->SetProperty({"BackColor", RGB(10, 20, 30)});
    // Both properties are needed before the content fills its background with the colour.
    window->SetProperty({"HasBackColor", true});
    QWidget* content = ContentOf(*window);
    EXPECT_TRUE(content->autoFillBackground());
    EXPECT_EQ(content->palette().color(QPalette::Window), QColor(10, 20, 30));
}

TEST_F(QtWindowTest, HideAndShowKeepTheWindow)
{
    auto window = Showcase();
    window->Hide();
    EXPECT_FALSE(Shown(*window));
    // A hidden window stays the implicit instance.
    EXPECT_EQ(GetImplicitWindow(ShowcaseWindow::RegisteredClassName), window);
    window->Show();
    EXPECT_TRUE(Shown(*window));
    // Activation comes back from the window system later, so the check waits for it.
    EXPECT_TRUE(WaitFor([&] { return QApplication::activeWindow() == FrameOf(*window); }))
        << "Show brings the window to the front";
}

TEST_F(QtWindowTest, MinimisingReachesTheFrameworkAndShowRestores)
{
    auto window = Showcase();
    // Minimised through Qt as the user would do it; the state reaches the window later, hence the
    // waits.
    FrameOf(*window)->showMinimized();
    ASSERT_TRUE(WaitFor([&] { return window->Minimized(); })) << "the user's minimising reaches the window";
    EXPECT_TRUE(window->Visible()) << "a minimised window is still shown";
    FrameOf(*window)->showNormal();
    EXPECT_TRUE(WaitFor([&] { return !window->Minimized(); })) << "and restoring it";

    FrameOf(*window)->showMinimized();
    ASSERT_TRUE(WaitFor([&] { return window->Minimized(); }));
    // Show clears Minimized at once; the frame is restored on the screen later.
    window->Show();
    EXPECT_FALSE(window->Minimized());
    EXPECT_TRUE(WaitFor([&] { return !FrameOf(*window)->isMinimized(); })) << "Show restores the window on the screen";
}

TEST_F(QtWindowTest, WindowsOpenStaggeredAndComeBackWhereTheUserLeftThem)
{
    StartTestApp()->SetAutoQuit(false);
    const QPoint origin = QGuiApplication::primaryScreen()->availableGeometry().topLeft();
    auto first = Showcase();
    auto second = Stretch();
    // Each new window opens 28 pixels further right and down than the one before: 48, then 76,
    // then 104.
    EXPECT_EQ(FrameOf(*first)->geometry().topLeft(), origin + QPoint(48, 48));
    EXPECT_EQ(FrameOf(*second)->geometry().topLeft(), origin + QPoint(76, 76));

    // The user moves the window; hidden and shown again it stays there, at
    // its size.
    const QRect moved(QPoint(300, 200), FrameOf(*first)->size());
    // Moved through Qt, as by the user; hiding and showing must not put it back at its opening
    // place.
    FrameOf(*first)->setGeometry(moved);
    first->Hide();
    first->Show();
    EXPECT_EQ(FrameOf(*first)->geometry(), moved);

    // A window built anew opens at the next place.
    first->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The new window takes the next place, 104, not the 48 of the closed one.
    EXPECT_EQ(FrameOf(*Showcase())->geometry().topLeft(), origin + QPoint(104, 104));
}

TEST_F(QtWindowTest, TheCloseBoxAsksTheFrameworkWhichMayRefuse)
{
    auto app = StartTestApp();
    app->SetAutoQuit(false);
    auto window = Showcase();
    window->SetProperty({"CloseButton", false});
    // With the close button off, the close is refused, and the window stays open and shown.
    FrameOf(*window)->close();
    EXPECT_FALSE(window->Closed());
    EXPECT_TRUE(Shown(*window));

    window->SetProperty({"CloseButton", true});
    // QPointer becomes null when the frame is deleted, which the last check relies on.
    const QPointer<QWidget> frame = FrameOf(*window);
    frame->close();
    EXPECT_TRUE(window->Closed());
    EXPECT_EQ(window->log, std::vector<std::string>{"Close"});
    EXPECT_EQ(GetImplicitWindow(ShowcaseWindow::RegisteredClassName), nullptr);
    EXPECT_FALSE(frame->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(frame.isNull()) << "the closed window's widgets go";
}

TEST_F(QtWindowTest, ClosingTheLastOpenWindowQuitsAndAHiddenWindowIsStillOpen)
{
    auto app = StartTestApp();
    auto showcase = Showcase();
    auto stretch = Stretch();
    stretch->Hide();

    FrameOf(*showcase)->close();
    // The hidden window still counts as open, so closing the shown one neither ends the run nor
    // quits.
    EXPECT_EQ(app->closes, 0) << "the hidden window is still open";
    EXPECT_FALSE(RuntimeQuitting());

    stretch->Close();
    EXPECT_EQ(app->closes, 1);
    EXPECT_TRUE(RuntimeQuitting());
}

TEST_F(QtWindowTest, AHandlerMayCloseItsOwnWindowFromAClick)
{
    auto app = StartTestApp();
    app->SetAutoQuit(false);
    auto window = Showcase();
    // The handler closes the window during its own button's click.
    window->onOk = [&] { window->Close(); };
    QTest::mouseClick(WidgetOf(*window, "okBtn"), Qt::LeftButton);
    EXPECT_EQ(window->log, (std::vector<std::string>{"okBtn", "Close"}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Once the deferred deletion has run, the window has no frame left.
    EXPECT_EQ(FrameOf(*window), nullptr);
}
