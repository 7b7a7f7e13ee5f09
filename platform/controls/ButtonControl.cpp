/*
 * Keeps the caption and raises Action on clicks: Clicked, reached through RectControl::UserClick,
 * first lets a subclass change its value and then raises the event.
 */
#include "platform/controls/ButtonControl.h"

void ButtonControl::SetCaption(std::string caption)
{
    m_caption = std::move(caption);
    Changed(ControlChange::Caption);
}

bool ButtonControl::SetProperty(const Property& p)
{
    if (p.name != "Caption")
        return TextControl::SetProperty(p);
    SetCaption(TextProperty(p));
    return true;
}

std::vector<EventSignature> ButtonControl::Events() const
{
    return {{"Action", Delegate::PlainSignature}};
}

void ButtonControl::Clicked()
{
    ClickChangesValue();
    RaiseEvent("Action");
}
