#pragma once

#include "platform/core/Ref.h"
#include "platform/runtime/Backend.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Application;
class Timer;
class Window;

// Starting and ending the framework. RuntimeExit gives the exit status:
// 0 after a quit, 1 after an exception that nothing handled.
void RuntimeInit(std::unique_ptr<Backend> backend);
int RuntimeExit();
bool RuntimeRunning();
Backend& RuntimeBackend();

// The application object.
void RuntimeRegisterAppObject(Ref<Application> app);
Ref<Application> GetAppObject();

// The event loop: returns when the application has quit, after its Close
// event.
void RuntimeRun();
// Ends the application: raises its Close event once, then ends the loop.
void RuntimeQuit();
bool RuntimeQuitting();

// Every event handler runs through here, on the one UI thread, one at a
// time. An exception that escapes the handler goes to UnhandledException.
// Timers that come due while a handler runs wait until it has returned.
void RuntimeDispatch(const std::function<void()>& handler);
bool RuntimeInHandler();

// Tells the user about an exception that nothing handled and ends the loop.
void UnhandledException(std::exception_ptr error);

// Windows: the open ones in the order they were built, and the one
// implicit instance of each window class under its registered name.
Ref<Window> GetImplicitWindow(std::string_view registeredName);
void RuntimeOpenWindow(const Ref<Window>& window, std::string_view registeredName);
void RuntimeCloseWindow(const Window& window);
std::vector<Ref<Window>> RuntimeWindows();
void RuntimeReleaseWindowLists();

// The menus outside the windows. While no open window is visible, or each
// visible one is minimised, and a timer waits, as during a timed capture, no
// menu bar is on the screen, yet the timer will bring a window back: the
// application's menus are then offered elsewhere, so that the user can
// still reach them. The offer follows the
// state as it stands when the outermost handler has returned, so that a
// handler that hides a window and shows it again offers nothing.
bool RuntimeMenusOfferedElsewhere();
void RuntimeUpdateMenuOffer();

// Timers: armed timers fire on the backend's clock.
void RuntimeArmTimer(Timer& timer);
void RuntimeDisarmTimer(Timer& timer);
void RuntimeFireDueTimers();
std::optional<std::int64_t> RuntimeNextTimerDue();
