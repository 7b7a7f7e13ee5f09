#pragma once

#include "platform/controls/ButtonControl.h"

// A push button.
class PushButton : public ButtonControl {
public:
    const char* ClassName() const override { return "PushButton"; }

    // The window's default button (Return) and cancel button (Escape).
    bool Default() const { return m_default; }
    bool Cancel() const { return m_cancel; }

    bool SetProperty(const Property& p) override;

private:
    bool m_default = false;
    bool m_cancel = false;
};
