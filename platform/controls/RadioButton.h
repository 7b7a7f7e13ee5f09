#pragma once

#include "platform/controls/ButtonControl.h"

// A radio button. All radio buttons placed directly in one window form one
// group: selecting one, by a click or from code, deselects the others, and
// setting the selected one's Value to False leaves none selected.
class RadioButton : public ButtonControl {
public:
    const char* ClassName() const override { return "RadioButton"; }

    bool Value() const { return m_value; }
    // Raises no event: only the user's click does.
    void SetValue(bool value);

    bool SetProperty(const Property& p) override;

protected:
    void ClickChangesValue() override { SetValue(true); }

private:
    bool m_value = false;
};
