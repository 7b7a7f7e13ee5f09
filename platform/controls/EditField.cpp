/*
 * Keeps a field's text and selection, which change either from code (SetText, SetProperty) or from
 * the user (UserEdit, UserSelect). Both text paths go through OneLineUnlessMultiline. Changes from
 * code report through Changed, while the user's actions raise SelChange.
 */
#include "platform/controls/EditField.h"

#include "platform/core/Text.h"

#include <algorithm>

void EditField::SetText(std::string text)
{
    m_text = OneLineUnlessMultiline(std::move(text));
    // The insertion point goes after the last character, counted in code points by Len: "héllo"
    // gives 5, not 6.
    m_selStart = Len(m_text);
    m_selLength = 0;
    Changed(ControlChange::Caption);
}

void EditField::UserEdit(std::string text, std::int32_t selStart, std::int32_t selLength)
{
    // A read-only or disabled field ignores the edit: its text and selection stay as they were and
    // no SelChange is raised.
    if (m_readOnly || !Enabled())
        return;
    m_text = OneLineUnlessMultiline(text);
    m_selStart = selStart;
    m_selLength = selLength;
    // Blanks take the breaks' places one for one, so the selection stands.
    if (m_text != text)
        Changed(ControlChange::Caption);
    RaiseEvent("SelChange");
}

void EditField::UserSelect(std::int32_t selStart, std::int32_t selLength)
{
    // A repeated report of the same selection raises nothing, so SelChange fires only on a real
    // move.
    if (selStart == m_selStart && selLength == m_selLength)
        return;
    m_selStart = selStart;
    m_selLength = selLength;
    RaiseEvent("SelChange");
}

std::string EditField::OneLineUnlessMultiline(std::string text) const
{
    if (!m_multiline)
        std::replace_if(text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return text;
}

bool EditField::SetProperty(const Property& p)
{
    const std::string& n = p.name;
    if (n == "Text") {
        SetText(TextProperty(p));
        return true;
    }
    if (n == "Alignment")
        m_alignment = IntProperty(p);
    else if (n == "TextColor")
        m_textColor = ColorProperty(p);
    else if (n == "BackColor")
        m_backColor = ColorProperty(p);
    else if (n == "Border")
        m_border = BoolProperty(p);
    else if (n == "Multiline")
        m_multiline = BoolProperty(p);
    else if (n == "ReadOnly")
        m_readOnly = BoolProperty(p);
    else if (n == "Password")
        m_password = BoolProperty(p);
    else if (n == "LimitText")
        m_limitText = IntProperty(p);
    else if (n == "AcceptTabs")
        m_acceptTabs = BoolProperty(p);
    else if (n == "UseFocusRing")
        m_useFocusRing = BoolProperty(p);
    else
        return TextControl::SetProperty(p);
    Changed(ControlChange::Style);
    return true;
}

std::vector<EventSignature> EditField::Events() const
{
    return {{"SelChange", Delegate::PlainSignature}};
}
