/*
 * Checks which check box or radio button a one-line label reports through CaptionBeside. The label
 * is 62 by 20 at (160, 178), and each case lays one or two buttons beside it. Each case adds its
 * buttons first and the label last, then sets the label's Multiline property and asks. The window
 * is closed before the next case begins.
 */
#include "tests/support/HeadlessTest.h"

#include "platform/controls/ButtonControl.h"
#include "platform/controls/StaticText.h"
#include "platform/windows/DesignHelpers.h"
#include "platform/windows/Window.h"

// Which check box or radio button a one-line label shares its caption line
// with: one beside it whose box lines up with the label's.

namespace {

class RowWindow : public Window {
public:
    explicit RowWindow(NewObjectKey key) : Window(key, RegisteredClassName) { }
    static constexpr const char* RegisteredClassName = "RowWindow.RowWindow";
};

struct Placed {
    const char* name;
    const char* className;
    std::int32_t left, top, width, height;
};

struct Case {
    const char* layout;
    std::vector<Placed> controls;
    const char* beside; // nullptr: the label shares no caption line
    bool multiline = false;
};

}

using CaptionBesideTest = HeadlessTest;

TEST_F(CaptionBesideTest, ALabelSharesTheLineOfTheNearestLinedUpBoxBesideIt)
{
    // The label spans columns 160 to 221. A box at left 21 and width 135 ends 4 pixels short of
    // it, one at left 240 starts 18 pixels past it, and one of width 150 ends at 171, inside it.
    const Placed label = {"label", "StaticText", 160, 178, 62, 20};
    // Boxes that should match sit at most 2 rows off the label's top of 178, at 179 or 176. The
    // box at top 155 is 23 rows above and matches nothing.
    const Case cases[] = {
        {"the delay beside its check box, one pixel higher", {{"box", "CheckBox", 21, 179, 135, 20}}, "box"},
        {"beside a radio button", {{"radio", "RadioButton", 21, 176, 135, 20}}, "radio"},
        {"left of the check box", {{"box", "CheckBox", 240, 179, 100, 20}}, "box"},
        {"a note under the check box", {{"box", "CheckBox", 21, 155, 135, 20}}, nullptr},
        {"overlapping the check box", {{"box", "CheckBox", 21, 179, 150, 20}}, nullptr},
        {"beside a push button", {{"button", "PushButton", 21, 179, 135, 20}}, nullptr},
        {"between two, the nearer wins",
         {{"far", "RadioButton", 10, 179, 100, 20}, {"near", "CheckBox", 230, 178, 80, 20}},
         "near"},
        {"a multi-line label", {{"box", "CheckBox", 21, 179, 135, 20}}, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        auto window = ImplicitWindow<RowWindow>();
        std::vector<Placed> placed = c.controls;
        placed.push_back(label);
        for (const Placed& p : placed) {
            window->AddControl(p.name, window->New(p.className));
            SetProperties(*window->ControlByName(p.name), Bounds(p.left, p.top, p.width, p.height));
        }
        auto text = window->ControlNamed<StaticText>("label");
        text->SetProperty({"Multiline", c.multiline});
        const ButtonControl* beside = text->CaptionBeside();
        if (c.beside) {
            // On failure the whole test returns at once, so Name below is never called on a null
            // pointer.
            ASSERT_TRUE(beside);
            EXPECT_EQ(beside->Name(), c.beside);
        } else {
            // GoogleTest streams the message only when the expectation fails, that is when beside
            // is non-null, so Name is read only from a real button.
            EXPECT_FALSE(beside) << beside->Name();
        }
        window->Close();
    }
}
