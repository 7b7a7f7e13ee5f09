/*
 * Setting Value true asks the parent window, if there is one, to deselect its other radio buttons.
 */
#include "platform/controls/RadioButton.h"

#include "platform/windows/Window.h"

void RadioButton::SetValue(bool value)
{
    m_value = value;
    Changed(ControlChange::Value);
    if (value && ParentWindow())
        ParentWindow()->DeselectRadioButtonsExcept(*this);
}

bool RadioButton::SetProperty(const Property& p)
{
    if (p.name != "Value")
        return ButtonControl::SetProperty(p);
    SetValue(BoolProperty(p));
    return true;
}
