#include "platform/qt/QtBackend.h"

#include "platform/graphics/Fonts.h"
#include "platform/qt/DefaultPlacement.h"
#include "platform/qt/ProgramIcon.h"
#include "platform/qt/QtDialogs.h"
#include "platform/qt/QtGuard.h"
#include "platform/qt/QtStatusIcon.h"
#include "platform/qt/QtWindowPeer.h"
#include "platform/qt/UserInputTime.h"
#include "platform/runtime/QuitSignals.h"
#include "platform/runtime/Runtime.h"

#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QSocketNotifier>

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace {

void Edit(QLineEdit& field, StandardEdit edit)
{
    // QLineEdit's own editing calls do not check ReadOnly; its keys do.
    if (field.isReadOnly() && edit != StandardEdit::Copy)
        return;
    switch (edit) {
    case StandardEdit::Undo:
        field.undo();
        break;
    case StandardEdit::Cut:
        field.cut();
        break;
    case StandardEdit::Copy:
        field.copy();
        break;
    case StandardEdit::Paste:
        field.paste();
        break;
    case StandardEdit::Clear:
        if (field.hasSelectedText())
            field.del();
        break;
    }
}

QRect PrimaryAvailableGeometry()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

}

QtBackend::QtBackend(std::unique_ptr<QApplication> application)
    : m_application(std::move(application)), m_dialogs(std::make_unique<QtDialogs>())
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        throw std::logic_error("the Qt backend needs a QApplication");
    // Quitting when the last window closes is the framework's decision, made
    // on its own list of windows: a hidden window is still open.
    QApplication::setQuitOnLastWindowClosed(false);
    // Menu bars belong in the windows, also where the desktop offers a global
    // one; otherwise Qt would ask the session bus for a global menu as the
    // first bar is made, holding up the start for a menu it never shows.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    // Message boxes, menus and dialogs show in the face the windows were
    // designed for, as the controls do.
    QApplication::setFont(ResolveFont("System", 0));
    m_userInputTime = std::make_unique<UserInputTime>();
    m_clock.start();
    m_wake.setSingleShot(true);
    m_wake.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_wake, &QTimer::timeout, [] { GuardUserAction(RuntimeFireDueTimers); });
}

QtBackend::~QtBackend() = default;

std::unique_ptr<WindowPeer> QtBackend::CreateWindowPeer(Window& window)
{
    return std::make_unique<QtWindowPeer>(window, *this);
}

void QtBackend::MenusChanged()
{
    for (QtWindowPeer* window : std::vector<QtWindowPeer*>(m_windows))
        window->MenusChanged();
    if (m_statusIcon)
        m_statusIcon->MenusChanged();
}

void QtBackend::OfferMenusElsewhere(bool offer)
{
    if (offer && !m_statusIcon)
        m_statusIcon = std::make_unique<QtStatusIcon>();
    if (m_statusIcon)
        m_statusIcon->SetOffered(offer);
}

void QtBackend::PerformStandardEdit(StandardEdit edit)
{
    if (auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
        Edit(*field, edit);
}

void QtBackend::RunLoop()
{
    // QCoreApplication::exec forgets an exit asked for before it started.
    if (m_quitRequested)
        return;
    m_loopRunning = true;
    QApplication::exec();
    m_loopRunning = false;
}

void QtBackend::QuitLoop()
{
    m_quitRequested = true;
    // Ends every loop that runs, the nested ones of modal dialogs included.
    if (m_loopRunning)
        QCoreApplication::exit(0);
}

std::int64_t QtBackend::NowMs()
{
    return m_clock.elapsed();
}

void QtBackend::WakeAt(std::optional<std::int64_t> dueMs)
{
    if (!dueMs) {
        m_wake.stop();
        return;
    }
    m_wake.start(std::chrono::milliseconds(std::max<std::int64_t>(0, *dueMs - NowMs())));
}

DialogService& QtBackend::Dialogs()
{
    return *m_dialogs;
}

void QtBackend::Enrol(QtWindowPeer& peer)
{
    m_windows.push_back(&peer);
}

void QtBackend::Withdraw(QtWindowPeer& peer)
{
    std::erase(m_windows, &peer);
}

ScreenArea QtBackend::AvailableScreenArea()
{
    const QRect available = PrimaryAvailableGeometry();
    return {available.width(), available.height()};
}

QWidget* QtBackend::DialogOwner() const
{
    for (const QtWindowPeer* window : m_windows) {
        if (!window->IsDialog() && window->Shown())
            return window->Shown();
    }
    return nullptr;
}

void QtBackend::ReleaseDialogsOf(const QWidget& owner)
{
    for (QtWindowPeer* window : m_windows)
        window->ReleaseFrom(owner);
}

std::uint32_t QtBackend::LastUserInputTime() const
{
    return m_userInputTime->Last();
}

QPoint QtBackend::NextDefaultPlace(QSize size)
{
    m_lastDefaultPlace = DefaultPlace(PrimaryAvailableGeometry(), m_lastDefaultPlace, size);
    return *m_lastDefaultPlace;
}

void QtBackend::QuitOnSignals()
{
    m_quitSignals = std::make_unique<QuitSignals>();
    m_quitNotifier = std::make_unique<QSocketNotifier>(m_quitSignals->Fd(), QSocketNotifier::Read);
    QObject::connect(m_quitNotifier.get(), &QSocketNotifier::activated, m_quitNotifier.get(),
                     [this] { GuardUserAction([this] { m_quitSignals->Deliver(); }); });
}

std::unique_ptr<Backend> CreateQtBackend(int& argc, char** argv)
{
    auto application = std::make_unique<QApplication>(argc, argv);
    QApplication::setApplicationName("Pixelharvester");
    // The desktop matches the windows with the installed desktop entry by
    // this name, and shows the program's icon for them.
    QGuiApplication::setDesktopFileName("pixelharvester");
    QApplication::setWindowIcon(ProgramIcon());
    auto backend = std::make_unique<QtBackend>(std::move(application));
    backend->QuitOnSignals();
    return backend;
}
