#pragma once

#include "platform/controls/ButtonControl.h"

// A check box: a click toggles its Value before Action is raised.
class CheckBox : public ButtonControl {
public:
    const char* ClassName() const override { return "CheckBox"; }

    bool Value() const { return m_value; }
    // Raises no event: only the user's click does.
    void SetValue(bool value);

    bool SetProperty(const Property& p) override;

protected:
    void ClickChangesValue() override { SetValue(!m_value); }

private:
    bool m_value = false;
};
