#include "platform/qt/QtGuard.h"

#include "platform/runtime/Runtime.h"

#include <exception>

void GuardUserAction(const std::function<void()>& action) noexcept
{
    try {
        action();
    } catch (...) {
        try {
            if (RuntimeRunning())
                UnhandledException(std::current_exception());
        } catch (...) {
            // Telling the user failed too; the event loop goes on.
        }
    }
}
