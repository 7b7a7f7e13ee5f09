#include "platform/controls/StaticText.h"

void StaticText::SetText(std::string text)
{
    m_text = std::move(text);
    Changed(ControlChange::Caption);
}

bool StaticText::SetProperty(const Property& p)
{
    if (p.name == "Text") {
        SetText(TextProperty(p));
        return true;
    }
    if (p.name == "TextAlign")
        m_textAlign = IntProperty(p);
    else if (p.name == "TextColor")
        m_textColor = ColorProperty(p);
    else if (p.name == "Multiline")
        m_multiline = BoolProperty(p);
    else
        return TextControl::SetProperty(p);
    Changed(ControlChange::Style);
    return true;
}
