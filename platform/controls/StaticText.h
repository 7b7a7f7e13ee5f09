#pragma once

#include "platform/core/Color.h"
#include "platform/controls/Control.h"

class ButtonControl;

// A label. Carriage returns in its text break lines when it is Multiline.
class StaticText : public TextControl {
public:
    const char* ClassName() const override { return "StaticText"; }

    const std::string& Text() const { return m_text; }
    void SetText(std::string text);
    // 0 left, 1 centred, 2 right.
    std::int32_t TextAlign() const { return m_textAlign; }
    Color TextColor() const { return m_textColor; }
    bool Multiline() const { return m_multiline; }
    // The check box or radio button whose caption line this one-line label
    // shares: the nearest one beside it whose box lines up with the
    // label's, the middle of each box lying within the other. nullptr when
    // none does; a label alone shows its text at the top of its box.
    const ButtonControl* CaptionBeside() const;

    bool SetProperty(const Property& p) override;

private:
    std::string m_text;
    std::int32_t m_textAlign = 0;
    Color m_textColor;
    bool m_multiline = false;
};
