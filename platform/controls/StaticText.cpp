/*
 * Keeps a label's text and style, and finds the check box or radio button whose caption line a
 * one-line label shares. CaptionBeside walks the parent window's controls and keeps those that
 * line up vertically with the label. It then picks the one with the smallest horizontal gap.
 */
#include "platform/controls/StaticText.h"

#include "platform/controls/CheckBox.h"
#include "platform/controls/RadioButton.h"
#include "platform/windows/Window.h"

#include <limits>
#include <optional>

namespace {

bool MiddleWithin(const RectControl& inner, const RectControl& outer)
{
    // The middle uses integer division: Top 10 and Height 7 give 13. The half-open test counts Top
    // but not Top + Height.
    const std::int32_t middle = inner.Top() + inner.Height() / 2;
    return middle >= outer.Top() && middle < outer.Top() + outer.Height();
}

// The blank between two boxes side by side; nothing when they overlap
// horizontally.
std::optional<std::int32_t> GapBetween(const RectControl& a, const RectControl& b)
{
    // A box at Left 0, Width 50 and one at Left 60 give 10 either way round; boxes that touch give
    // 0.
    if (a.Left() + a.Width() <= b.Left())
        return b.Left() - (a.Left() + a.Width());
    if (b.Left() + b.Width() <= a.Left())
        return a.Left() - (b.Left() + b.Width());
    return std::nullopt;
}

}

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

const ButtonControl* StaticText::CaptionBeside() const
{
    if (m_multiline || !ParentWindow())
        return nullptr;
    const ButtonControl* nearest = nullptr;
    std::int32_t nearestGap = std::numeric_limits<std::int32_t>::max();
    for (const auto& control : ParentWindow()->Controls()) {
        const ButtonControl* button = dynamic_cast<const CheckBox*>(control.get());
        if (!button)
            button = dynamic_cast<const RadioButton*>(control.get());
        if (!button || !MiddleWithin(*this, *button) || !MiddleWithin(*button, *this))
            continue;
        const auto gap = GapBetween(*this, *button);
        // Strict less-than keeps the first of two buttons at the same gap, in the window's control
        // order. A button overlapping the label horizontally has no gap and is skipped.
        if (gap && *gap < nearestGap) {
            nearest = button;
            nearestGap = *gap;
        }
    }
    return nearest;
}
