/*
 * Implements the control hierarchy. Control checks and stores event handlers and raises events
 * through the runtime's dispatch. RectControl keeps place, size, state and locks, and forwards
 * each change to its backend peer; TextControl adds the font. SetProperty runs from the most
 * derived class down: each level takes the names it knows and passes the others on, until Control
 * answers false.
 */
#include "platform/controls/Control.h"

#include "platform/runtime/Runtime.h"

#include <algorithm>

void Control::InstallInstanceEventHandler(const std::string& event, Delegate handler)
{
    // The handler must match a listed event by name and then by signature; a Canvas lists Paint
    // with PainterSignature, for example, so a handler with another signature for Paint throws.
    for (const EventSignature& known : Events()) {
        if (known.event != event)
            continue;
        if (handler.Signature() != known.signature)
            throw DesignError(std::string(ClassName()) + "." + event + " needs a handler " + known.signature
                              + ", not " + handler.Signature());
        // A second handler for the same event replaces the first.
        m_handlers[event] = std::move(handler);
        return;
    }
    throw DesignError(std::string(ClassName()) + " has no event " + event);
}

bool Control::HasEventHandler(const std::string& event) const
{
    return m_handlers.count(event) != 0;
}

bool Control::SetProperty(const Property&)
{
    return false;
}

void Control::AttachToWindow(Window* window, std::string name)
{
    m_window = window;
    m_name = std::move(name);
}

const Delegate* Control::Handler(const std::string& event) const
{
    auto found = m_handlers.find(event);
    return found == m_handlers.end() ? nullptr : &found->second;
}

void Control::RaiseEvent(const std::string& event)
{
    if (const Delegate* handler = Handler(event)) {
        // The copy keeps the queued call unchanged if the handler is replaced before it runs.
        Delegate bound = *handler;
        RuntimeDispatch([bound] { bound.Invoke(); });
    }
}

void RectControl::Changed(ControlChange change)
{
    // Without a peer the new values are only stored.
    if (m_peer)
        m_peer->Changed(change);
}

void RectControl::SetLeft(std::int32_t v)
{
    m_left = v;
    Changed(ControlChange::Bounds);
}

void RectControl::SetTop(std::int32_t v)
{
    m_top = v;
    Changed(ControlChange::Bounds);
}

void RectControl::SetWidth(std::int32_t v)
{
    // Negative sizes clamp to 0, so -5 becomes 0; left and top may go negative.
    m_width = v < 0 ? 0 : v;
    Changed(ControlChange::Bounds);
}

void RectControl::SetHeight(std::int32_t v)
{
    m_height = v < 0 ? 0 : v;
    Changed(ControlChange::Bounds);
}

void RectControl::SetEnabled(bool v)
{
    m_enabled = v;
    Changed(ControlChange::Enabled);
}

void RectControl::SetVisible(bool v)
{
    m_visible = v;
    Changed(ControlChange::Visible);
}

void RectControl::FollowWindowResize(std::int32_t deltaWidth, std::int32_t deltaHeight)
{
    // With both horizontal edges locked, the width follows the window: 80 wide with the window 30
    // wider gives 110, and with the window 100 narrower gives max(0, -20) = 0. With only the right
    // edge locked, the control moves by the change instead. Left or top locks alone change
    // nothing.
    if (m_lockRight) {
        if (m_lockLeft)
            m_width = std::max(0, m_width + deltaWidth);
        else
            m_left += deltaWidth;
    }
    if (m_lockBottom) {
        if (m_lockTop)
            m_height = std::max(0, m_height + deltaHeight);
        else
            m_top += deltaHeight;
    }
    if (m_lockRight || m_lockBottom)
        Changed(ControlChange::Bounds);
}

void RectControl::UserClick()
{
    if (m_enabled && m_visible)
        Clicked();
}

bool RectControl::SetProperty(const Property& p)
{
    const std::string& n = p.name;
    if (n == "Left")
        SetLeft(IntProperty(p));
    else if (n == "Top")
        SetTop(IntProperty(p));
    else if (n == "Width")
        SetWidth(IntProperty(p));
    else if (n == "Height")
        SetHeight(IntProperty(p));
    else if (n == "Enabled")
        SetEnabled(BoolProperty(p));
    else if (n == "Visible")
        SetVisible(BoolProperty(p));
    else if (n == "LockLeft")
        m_lockLeft = BoolProperty(p);
    else if (n == "LockTop")
        m_lockTop = BoolProperty(p);
    else if (n == "LockRight")
        m_lockRight = BoolProperty(p);
    else if (n == "LockBottom")
        m_lockBottom = BoolProperty(p);
    else if (n == "TabStop")
        m_tabStop = BoolProperty(p);
    else
        return Control::SetProperty(p);
    // Lock and TabStop values are stored without telling the peer; the other names report through
    // their setters.
    return true;
}

void TextControl::SetTextFont(std::string v)
{
    m_textFont = std::move(v);
    Changed(ControlChange::Font);
}

void TextControl::SetTextSize(std::int32_t v)
{
    m_textSize = v;
    Changed(ControlChange::Font);
}

bool TextControl::SetProperty(const Property& p)
{
    const std::string& n = p.name;
    if (n == "TextFont")
        SetTextFont(TextProperty(p));
    else if (n == "TextSize")
        SetTextSize(IntProperty(p));
    else if (n == "Bold")
        m_bold = BoolProperty(p);
    else if (n == "Italic")
        m_italic = BoolProperty(p);
    else if (n == "Underline")
        m_underline = BoolProperty(p);
    else
        return RectControl::SetProperty(p);
    Changed(ControlChange::Font);
    return true;
}
