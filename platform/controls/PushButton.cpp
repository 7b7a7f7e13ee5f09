/*
 * Takes the Default and Cancel properties as a style change and hands every other property to
 * ButtonControl.
 */
#include "platform/controls/PushButton.h"

bool PushButton::SetProperty(const Property& p)
{
    if (p.name == "Default")
        m_default = BoolProperty(p);
    else if (p.name == "Cancel")
        m_cancel = BoolProperty(p);
    else
        return ButtonControl::SetProperty(p);
    Changed(ControlChange::Style);
    return true;
}
