#pragma once

#include "platform/controls/ButtonControl.h"

// A push button with a bevel. The bevel and caption codes of its design are
// kept for the backend's look.
class BevelButton : public ButtonControl {
public:
    const char* ClassName() const override { return "BevelButton"; }

    bool Value() const { return m_value; }
    void SetValue(bool value);
    std::int32_t Bevel() const { return m_bevel; }
    std::int32_t CaptionAlign() const { return m_captionAlign; }
    std::int32_t CaptionPlacement() const { return m_captionPlacement; }
    std::int32_t ButtonType() const { return m_buttonType; }
    // Whether the button takes the keyboard focus, so that Tab stops on it.
    bool AcceptFocus() const { return m_acceptFocus; }

    bool SetProperty(const Property& p) override;

private:
    bool m_value = false;
    std::int32_t m_bevel = 0;
    std::int32_t m_captionAlign = 3;
    std::int32_t m_captionPlacement = 1;
    std::int32_t m_buttonType = 0;
    bool m_acceptFocus = true;
};
