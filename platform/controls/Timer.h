#pragma once

#include "platform/controls/Control.h"

#include <cstdint>
#include <optional>

// A timer in a window. Mode 0 is off, 1 fires once (and then turns to 0),
// 2 fires every Period milliseconds; it runs while Enabled. Setting Mode,
// Period or Enabled starts the countdown afresh. Action runs on the UI
// thread, never while another handler runs: a timer that comes due then
// fires after that handler has returned.
class Timer : public Control {
public:
    ~Timer() override;

    const char* ClassName() const override { return "Timer"; }

    std::int32_t Mode() const { return m_mode; }
    std::int32_t Period() const { return m_period; }
    bool Enabled() const { return m_enabled; }
    void SetMode(std::int32_t mode);
    void SetPeriod(std::int32_t periodMs);
    void SetEnabled(bool enabled);

    bool Running() const { return m_dueMs.has_value(); }
    std::optional<std::int64_t> DueMs() const { return m_dueMs; }

    // Called by the runtime when the timer is due.
    void Elapse();
    void WindowClosed() override;

    bool SetProperty(const Property& p) override;

protected:
    std::vector<EventSignature> Events() const override;

private:
    void Restart();
    void Stop();

    std::int32_t m_mode = 2;
    std::int32_t m_period = 1000;
    bool m_enabled = true;
    bool m_windowClosed = false;
    std::optional<std::int64_t> m_dueMs;
};
