/*
 * Every setter goes through Restart, which stops any pending countdown. Restart then arms a new
 * due time with the runtime only when Mode is not 0, Enabled holds and the window is open. A set
 * m_dueMs marks the timer as armed, so Stop disarms only once. Elapse, called by the runtime, ends
 * a one-shot timer or re-arms a repeating one before raising Action.
 */
#include "platform/controls/Timer.h"

#include "platform/runtime/Runtime.h"

#include <algorithm>

Timer::~Timer()
{
    Stop();
}

void Timer::SetMode(std::int32_t mode)
{
    m_mode = mode;
    Restart();
}

void Timer::SetPeriod(std::int32_t periodMs)
{
    // A negative period counts as 0.
    m_period = std::max(0, periodMs);
    Restart();
}

void Timer::SetEnabled(bool enabled)
{
    m_enabled = enabled;
    Restart();
}

void Timer::Restart()
{
    Stop();
    if (m_mode == 0 || !m_enabled || m_windowClosed || !ParentWindow())
        return;
    m_dueMs = RuntimeBackend().NowMs() + m_period;
    RuntimeArmTimer(*this);
}

void Timer::Stop()
{
    if (m_dueMs) {
        m_dueMs.reset();
        RuntimeDisarmTimer(*this);
    }
}

void Timer::Elapse()
{
    if (!m_dueMs)
        return;
    if (m_mode == 1) {
        m_mode = 0;
        Stop();
    } else {
        // A repeating timer with period 0 fires at most once per millisecond,
        // so that firing due timers always comes to an end.
        m_dueMs = RuntimeBackend().NowMs() + std::max(1, m_period);
        RuntimeArmTimer(*this);
    }
    RaiseEvent("Action");
}

void Timer::WindowClosed()
{
    m_windowClosed = true;
    Stop();
}

bool Timer::SetProperty(const Property& p)
{
    if (p.name == "Mode")
        SetMode(IntProperty(p));
    else if (p.name == "Period")
        SetPeriod(IntProperty(p));
    else if (p.name == "Enabled")
        SetEnabled(BoolProperty(p));
    else
        return Control::SetProperty(p);
    return true;
}

std::vector<EventSignature> Timer::Events() const
{
    return {{"Action", Delegate::PlainSignature}};
}
