/*
 * Holds one process-wide Runtime in a function-local static, made by RuntimeInit and torn down by
 * RuntimeExit; most entry points throw through Current when it is absent, while RuntimeExit,
 * RuntimeRunning, RuntimeDisarmTimer, RuntimeUpdateMenuOffer and RuntimeNextTimerDue just return.
 * RuntimeDispatch counts nested handlers, and only when the outermost returns does it fire due
 * timers and update the menu offer. The quitting flag, set by RuntimeQuit, UnhandledException or
 * RuntimeExit, stops timer firing and withdraws the menu offer.
 */
#include "platform/runtime/Runtime.h"

#include "platform/controls/Timer.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/runtime/Application.h"
#include "platform/windows/Window.h"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace {

struct Runtime {
    std::unique_ptr<Backend> backend;
    Ref<Application> app;
    std::vector<Ref<Window>> windows;
    // std::less<> lets GetImplicitWindow look up by string_view without building a string.
    std::map<std::string, Ref<Window>, std::less<>> implicitWindows;
    // Raw pointers, so a timer stays listed only until RuntimeDisarmTimer or exit.
    std::vector<Timer*> armedTimers;
    // The number of RuntimeDispatch calls still running, a handler inside a handler counting
    // twice.
    int handlerDepth = 0;
    bool quitting = false;
    bool firingTimers = false;
    bool menusOffered = false;
    int exitStatus = 0;
};

std::unique_ptr<Runtime>& TheRuntime()
{
    static std::unique_ptr<Runtime> runtime;
    return runtime;
}

Runtime& Current()
{
    auto& runtime = TheRuntime();
    if (!runtime)
        throw std::logic_error("the framework runtime is not initialised");
    return *runtime;
}

Timer* EarliestDueTimer(Runtime& rt, std::int64_t now)
{
    Timer* earliest = nullptr;
    // Only timers due at or before now qualify, and strict < keeps the first armed on a tie: with
    // timers due 100 and 90 and now at 95, only the one due 90 is taken. Each armed timer is taken
    // to have a due time, as DueMs is dereferenced unchecked.
    for (Timer* timer : rt.armedTimers) {
        if (*timer->DueMs() <= now && (!earliest || *timer->DueMs() < *earliest->DueMs()))
            earliest = timer;
    }
    return earliest;
}

bool MenusWantedElsewhere(const Runtime& rt)
{
    // With an app that has a menu bar, one armed timer and its only window minimised, the offer is
    // wanted; no window or every window hidden also qualifies.
    if (rt.quitting || !rt.app || !rt.app->MenuBar() || rt.armedTimers.empty())
        return false;
    return std::none_of(rt.windows.begin(), rt.windows.end(),
                        [](const Ref<Window>& w) { return w->Visible() && !w->Minimized(); });
}

std::string Describe(std::exception_ptr error)
{
    try {
        // Rethrowing is the way to reach the exception's message.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an unknown error";
    }
}

}

void RuntimeInit(std::unique_ptr<Backend> backend)
{
    // Replaces any runtime already installed.
    auto runtime = std::make_unique<Runtime>();
    runtime->backend = std::move(backend);
    TheRuntime() = std::move(runtime);
}

int RuntimeExit()
{
    auto& runtime = TheRuntime();
    if (!runtime)
        return 0;
    const int status = runtime->exitStatus;
    // Nothing is offered any more while the windows and timers go.
    runtime->quitting = true;
    RuntimeUpdateMenuOffer();
    // Windows may outlive the runtime in someone's reference; their
    // on-screen forms must go before the backend does.
    for (const auto& window : runtime->windows)
        window->DetachPeer();
    // Iterates a copy, so a timer that disarms itself here does not disturb the loop.
    for (Timer* timer : std::vector<Timer*>(runtime->armedTimers))
        timer->WindowClosed();
    runtime->windows.clear();
    runtime->implicitWindows.clear();
    runtime->app.reset();
    runtime.reset();
    return status;
}

bool RuntimeRunning()
{
    return TheRuntime() != nullptr;
}

Backend& RuntimeBackend()
{
    return *Current().backend;
}

void RuntimeRegisterAppObject(Ref<Application> app)
{
    Current().app = std::move(app);
}

Ref<Application> GetAppObject()
{
    return Current().app;
}

void RuntimeRun()
{
    Runtime& rt = Current();
    // After a quit before the loop started, RunLoop is never entered.
    if (!rt.quitting)
        rt.backend->RunLoop();
}

void RuntimeQuit()
{
    Runtime& rt = Current();
    if (rt.quitting)
        return;
    rt.quitting = true;
    // The Close event runs through RuntimeDispatch before QuitLoop; since quitting is already set,
    // a RuntimeQuit from within Close returns at once, so Close is raised once.
    if (auto app = rt.app)
        RuntimeDispatch([app] { app->Event_Close(); });
    RuntimeUpdateMenuOffer();
    rt.backend->QuitLoop();
}

bool RuntimeQuitting()
{
    return Current().quitting;
}

void RuntimeDispatch(const std::function<void()>& handler)
{
    Runtime& rt = Current();
    ++rt.handlerDepth;
    try {
        handler();
    } catch (...) {
        // Catching here ensures the depth is still decremented when a handler throws.
        UnhandledException(std::current_exception());
    }
    --rt.handlerDepth;
    if (rt.handlerDepth == 0) {
        // Timers held back during the handler fire first, then the offer is updated to the state
        // they leave.
        RuntimeFireDueTimers();
        RuntimeUpdateMenuOffer();
    }
}

bool RuntimeInHandler()
{
    return Current().handlerDepth > 0;
}

void UnhandledException(std::exception_ptr error)
{
    Runtime& rt = Current();
    // RuntimeExit hands this status back to the caller.
    rt.exitStatus = 1;
    try {
        MsgBox("Pixelharvester met an error it cannot recover from and must quit.\n\n" + Describe(error));
    } catch (...) {
        // Telling the user failed as well; quitting is all that is left.
    }
    // Sets quitting directly, so no Close event is raised on this path.
    rt.quitting = true;
    RuntimeUpdateMenuOffer();
    rt.backend->QuitLoop();
}

bool RuntimeMenusOfferedElsewhere()
{
    return Current().menusOffered;
}

void RuntimeUpdateMenuOffer()
{
    auto& runtime = TheRuntime();
    // Inside a handler the update waits; RuntimeDispatch calls it again when the outermost handler
    // returns.
    if (!runtime || runtime->handlerDepth > 0)
        return;
    const bool wanted = MenusWantedElsewhere(*runtime);
    // The backend is told only when the wanted state actually changes.
    if (wanted == runtime->menusOffered)
        return;
    runtime->menusOffered = wanted;
    runtime->backend->OfferMenusElsewhere(wanted);
}

Ref<Window> GetImplicitWindow(std::string_view registeredName)
{
    Runtime& rt = Current();
    auto found = rt.implicitWindows.find(registeredName);
    return found == rt.implicitWindows.end() ? nullptr : found->second;
}

void RuntimeOpenWindow(const Ref<Window>& window, std::string_view registeredName)
{
    Runtime& rt = Current();
    rt.windows.push_back(window);
    // A second window under the same name takes over the implicit entry, while both stay in the
    // open list.
    rt.implicitWindows[std::string(registeredName)] = window;
}

void RuntimeCloseWindow(const Window& window)
{
    Runtime& rt = Current();
    std::erase_if(rt.windows, [&](const Ref<Window>& w) { return w.get() == &window; });
    std::erase_if(rt.implicitWindows, [&](const auto& entry) { return entry.second.get() == &window; });
    // Hidden windows stay in the list, so only the last actual close triggers AutoQuit.
    if (rt.windows.empty() && rt.app && rt.app->AutoQuit())
        RuntimeQuit();
    RuntimeUpdateMenuOffer();
}

std::vector<Ref<Window>> RuntimeWindows()
{
    return Current().windows;
}

void RuntimeReleaseWindowLists()
{
    Runtime& rt = Current();
    for (const auto& window : rt.windows)
        window->DetachPeer();
    rt.implicitWindows.clear();
    rt.windows.clear();
}

void RuntimeArmTimer(Timer& timer)
{
    Runtime& rt = Current();
    // Arming an armed timer keeps one entry but still recomputes the wake time, which may have
    // moved.
    if (std::find(rt.armedTimers.begin(), rt.armedTimers.end(), &timer) == rt.armedTimers.end())
        rt.armedTimers.push_back(&timer);
    // While timers fire, the wake is set once at the end of RuntimeFireDueTimers.
    if (!rt.firingTimers)
        rt.backend->WakeAt(RuntimeNextTimerDue());
    RuntimeUpdateMenuOffer();
}

void RuntimeDisarmTimer(Timer& timer)
{
    auto& runtime = TheRuntime();
    if (!runtime)
        return;
    std::erase(runtime->armedTimers, &timer);
    if (!runtime->firingTimers)
        runtime->backend->WakeAt(RuntimeNextTimerDue());
    RuntimeUpdateMenuOffer();
}

void RuntimeFireDueTimers()
{
    Runtime& rt = Current();
    // A timer that comes due while a handler runs, or while a modal dialog
    // of one is open, fires when the outermost handler has returned.
    if (rt.handlerDepth > 0 || rt.firingTimers)
        return;
    rt.firingTimers = true;
    const std::int64_t now = rt.backend->NowMs();
    // Every pass uses the same now, so a timer re-armed for later than now waits for the next
    // wake, while one due at or before now may fire again in this pass; a quit from any timer
    // stops the loop.
    while (!rt.quitting) {
        Timer* due = EarliestDueTimer(rt, now);
        if (!due)
            break;
        // Holds the timer alive through Elapse in case that drops its last other reference.
        auto keepAlive = due->shared_from_this();
        due->Elapse();
    }
    rt.firingTimers = false;
    rt.backend->WakeAt(RuntimeNextTimerDue());
}

std::optional<std::int64_t> RuntimeNextTimerDue()
{
    auto& runtime = TheRuntime();
    if (!runtime)
        return std::nullopt;
    std::optional<std::int64_t> next;
    for (Timer* timer : runtime->armedTimers) {
        // The earliest due time among all armed timers, past-due ones included; nothing when none
        // is armed.
        if (!next || *timer->DueMs() < *next)
            next = *timer->DueMs();
    }
    return next;
}
