#pragma once

#include "platform/runtime/Backend.h"

#include <QElapsedTimer>
#include <QPoint>
#include <QSize>
#include <QTimer>

#include <memory>
#include <optional>
#include <vector>

class QApplication;
class QSocketNotifier;
class QtDialogs;
class QtStatusIcon;
class QtWindowPeer;
class QWidget;
class UserInputTime;
class QuitSignals;

// The framework on a real screen through Qt Widgets. The framework keeps
// every piece of state; this backend mirrors it onto widgets and turns the
// user's actions on them into the framework's user-action calls. Everything
// runs on the one UI thread.
class QtBackend : public Backend {
public:
    // Needs the process's QApplication; owns the one given, if any.
    explicit QtBackend(std::unique_ptr<QApplication> application = nullptr);
    ~QtBackend() override;

    std::unique_ptr<WindowPeer> CreateWindowPeer(Window& window) override;
    void MenusChanged() override;
    void PerformStandardEdit(StandardEdit edit) override;
    void OfferMenusElsewhere(bool offer) override;

    void RunLoop() override;
    void QuitLoop() override;

    std::int64_t NowMs() override;
    void WakeAt(std::optional<std::int64_t> dueMs) override;

    DialogService& Dialogs() override;
    ScreenArea AvailableScreenArea() override;

    // Window peers enrol so that menu changes reach every window's bar.
    void Enrol(QtWindowPeer& peer);
    void Withdraw(QtWindowPeer& peer);

    // The top-level widget of the program's main window, which its dialogs
    // belong with (QtWindowPeer::IsDialog): the longest open of the shown
    // windows that are not dialogs themselves; none when none is shown.
    QWidget* DialogOwner() const;
    // The window of that top-level widget is closing: its dialogs stay.
    void ReleaseDialogsOf(const QWidget& owner);
    // When the user's last input in the program came (UserInputTime).
    std::uint32_t LastUserInputTime() const;

    // The place on the primary screen of the next window that opens at the
    // default placement (DefaultPlace), for a window of that size.
    QPoint NextDefaultPlace(QSize size);
    // SIGTERM and SIGINT quit the application from now on, as File > Quit
    // does; the program's backend does this, tests' backends do not.
    void QuitOnSignals();

private:
    std::unique_ptr<QApplication> m_application;
    QElapsedTimer m_clock;
    QTimer m_wake;
    std::unique_ptr<QtDialogs> m_dialogs;
    std::unique_ptr<UserInputTime> m_userInputTime;
    std::vector<QtWindowPeer*> m_windows;
    std::optional<QPoint> m_lastDefaultPlace;
    std::unique_ptr<QtStatusIcon> m_statusIcon;
    std::unique_ptr<QuitSignals> m_quitSignals;
    std::unique_ptr<QSocketNotifier> m_quitNotifier;
    bool m_loopRunning = false;
    bool m_quitRequested = false;
};

// The program's backend: makes the process's QApplication from its
// arguments, which must outlive the backend, and quits on SIGTERM and SIGINT.
std::unique_ptr<Backend> CreateQtBackend(int& argc, char** argv);
