#pragma once

#include "platform/controls/ButtonControl.h"
#include "platform/controls/StaticText.h"
#include "platform/windows/Window.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// A control as its window's design places it. A label's text may be left
// out (nullptr) where the window's Open event writes it; controls without a
// place (timers) have zero bounds.
struct DesignedControl {
    const char* name;
    const char* className;
    int left, top, width, height;
    const char* text;
    int textSize;
};

// Checks that a window holds exactly these controls in this order, which is
// their creation and tab order: each enabled and visible at its place, its
// caption or text in the interface font at its size.
inline void ExpectControlsAsDesigned(const Window& window, const std::vector<DesignedControl>& rows)
{
    const auto& controls = window.Controls();
    ASSERT_EQ(controls.size(), rows.size());
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const DesignedControl& row = rows[i];
        EXPECT_EQ(controls[i]->Name(), row.name);
        EXPECT_STREQ(controls[i]->ClassName(), row.className);
        auto rect = std::dynamic_pointer_cast<RectControl>(controls[i]);
        if (!rect)
            continue;
        EXPECT_EQ(rect->Left(), row.left) << row.name;
        EXPECT_EQ(rect->Top(), row.top) << row.name;
        EXPECT_EQ(rect->Width(), row.width) << row.name;
        EXPECT_EQ(rect->Height(), row.height) << row.name;
        EXPECT_TRUE(rect->Enabled()) << row.name;
        EXPECT_TRUE(rect->Visible()) << row.name;
        if (auto text = std::dynamic_pointer_cast<TextControl>(rect)) {
            EXPECT_EQ(text->TextFont(), "System") << row.name;
            EXPECT_EQ(text->TextSize(), row.textSize) << row.name;
        }
        if (auto button = std::dynamic_pointer_cast<ButtonControl>(rect)) {
            EXPECT_EQ(button->Caption(), row.text) << row.name;
        }
        if (auto label = std::dynamic_pointer_cast<StaticText>(rect); label && row.text) {
            EXPECT_EQ(label->Text(), row.text) << row.name;
        }
    }
}
