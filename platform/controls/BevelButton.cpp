/*
 * Holds a bevel button's value and design codes; SetProperty takes the names it knows and hands
 * the rest to ButtonControl.
 */
#include "platform/controls/BevelButton.h"

void BevelButton::SetValue(bool value)
{
    m_value = value;
    Changed(ControlChange::Value);
}

bool BevelButton::SetProperty(const Property& p)
{
    const std::string& n = p.name;
    if (n == "Value")
        SetValue(BoolProperty(p));
    else if (n == "Bevel")
        m_bevel = IntProperty(p);
    else if (n == "CaptionAlign")
        m_captionAlign = IntProperty(p);
    else if (n == "CaptionPlacement")
        m_captionPlacement = IntProperty(p);
    else if (n == "ButtonType")
        m_buttonType = IntProperty(p);
    else if (n == "AcceptFocus")
        m_acceptFocus = BoolProperty(p);
    else
        return ButtonControl::SetProperty(p);
    // Every name handled here, Value included, ends with a Style change; names passed to the base
    // return before reaching this.
    Changed(ControlChange::Style);
    return true;
}
