/*
 * Keeps a check box's Value; setting it, directly or as a property, reports a Value change.
 */
#include "platform/controls/CheckBox.h"

void CheckBox::SetValue(bool value)
{
    m_value = value;
    Changed(ControlChange::Value);
}

bool CheckBox::SetProperty(const Property& p)
{
    if (p.name != "Value")
        return ButtonControl::SetProperty(p);
    SetValue(BoolProperty(p));
    return true;
}
