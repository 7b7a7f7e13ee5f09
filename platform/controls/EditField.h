#pragma once

#include "platform/core/Color.h"
#include "platform/controls/Control.h"

// A text field. Every change of its selection or insertion point made by the
// user raises SelChange, so each typed or pasted character does; setting the
// text from code raises nothing. A one-line field (Multiline False) holds no
// line break: each one that reaches it, pasted or set from code, becomes the
// blank that the field shows in its place.
class EditField : public TextControl {
public:
    const char* ClassName() const override { return "EditField"; }

    const std::string& Text() const { return m_text; }
    void SetText(std::string text);
    // The selection in characters; a length of 0 is the insertion point.
    std::int32_t SelStart() const { return m_selStart; }
    std::int32_t SelLength() const { return m_selLength; }

    // 0 default (left), 1 left, 2 centred, 3 right.
    std::int32_t Alignment() const { return m_alignment; }
    Color TextColor() const { return m_textColor; }
    Color BackColor() const { return m_backColor; }
    bool Border() const { return m_border; }
    bool Multiline() const { return m_multiline; }
    bool ReadOnly() const { return m_readOnly; }
    bool Password() const { return m_password; }
    // The most characters the field takes; 0 is no limit.
    std::int32_t LimitText() const { return m_limitText; }
    // Whether the Tab key types a tab into the field rather than moving on
    // to the next control.
    bool AcceptTabs() const { return m_acceptTabs; }
    // Whether the field shows that it has the keyboard focus.
    bool UseFocusRing() const { return m_useFocusRing; }

    // The user's actions: the text after an edit with the insertion point or
    // selection it left, and a change of selection alone.
    void UserEdit(std::string text, std::int32_t selStart, std::int32_t selLength);
    void UserSelect(std::int32_t selStart, std::int32_t selLength);

    bool SetProperty(const Property& p) override;

protected:
    std::vector<EventSignature> Events() const override;

private:
    std::string OneLineUnlessMultiline(std::string text) const;

    std::string m_text;
    std::int32_t m_selStart = 0;
    std::int32_t m_selLength = 0;
    std::int32_t m_alignment = 0;
    Color m_textColor;
    Color m_backColor = RGB(255, 255, 255);
    bool m_border = true;
    bool m_multiline = false;
    bool m_readOnly = false;
    bool m_password = false;
    std::int32_t m_limitText = 0;
    bool m_acceptTabs = false;
    bool m_useFocusRing = true;
};
