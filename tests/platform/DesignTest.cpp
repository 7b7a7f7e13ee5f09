/*
 * Tests the declarative window design: property lists for a window and its controls, a hook run
 * before each control's design, and event bindings to handler methods. DesignedWindow reads its
 * design from static members that Build fills before making the window through ImplicitWindow. Its
 * Layout applies the window's properties, and its CreateControls builds the controls and then
 * installs the handlers. The statics outlive each test, so Build must store a design before the
 * window is made, and a hook set for one test is cleared right after it.
 */
#include "tests/platform/TestWindows.h"
#include "tests/support/HeadlessTest.h"

#include "platform/graphics/Picture.h"
#include "platform/runtime/ClassTable.h"
#include "platform/windows/DesignHelpers.h"

using DesignTest = HeadlessTest;

namespace {

// A window whose design is given by the test.
class DesignedWindow : public Window {
public:
    explicit DesignedWindow(NewObjectKey key) : Window(key, RegisteredClassName) { }
    static constexpr const char* RegisteredClassName = "DesignedWindow.DesignedWindow";

    // Shared by every DesignedWindow and read while the window is made, so they must hold the
    // wanted design before ImplicitWindow runs.
    static inline PropertyList windowDesign;
    static inline std::vector<ControlDesign> controls;
    static inline std::vector<EventBinding<DesignedWindow>> bindings;
    // Called with each control after it has been added to the window and before its own properties
    // are applied.
    static inline std::function<void(Control&)> beforeDesign;

    // Handler targets with different parameter lists, so that a binding can be checked against
    // what its event passes.
    void Pressed() { }
    void Painted(Ref<Graphics>) { }

protected:
    void Layout() override { SetProperties(*this, windowDesign); }
    void CreateControls() override
    {
        CreateControlsFrom(controls, beforeDesign);
        // Handlers go in after the controls exist, since each binding names its control; a name
        // with no control is a design error.
        InstallHandlers(this, bindings);
    }
};

void Build(PropertyList window, std::vector<ControlDesign> controls,
           std::vector<EventBinding<DesignedWindow>> bindings = {})
{
    DesignedWindow::windowDesign = std::move(window);
    DesignedWindow::controls = std::move(controls);
    DesignedWindow::bindings = std::move(bindings);
    // Makes the window; the tests' later ImplicitWindow calls read back this window with its
    // design applied.
    ImplicitWindow<DesignedWindow>();
}

}

TEST_F(DesignTest, DesignSetsEveryPropertyByItsName)
{
    Build({{"Title", "Designed"}, {"Width", 245}, {"Height", 353}, {"Resizeable", false},
           {"MaximizeButton", false}},
          {{"go", "PushButton", {{"Left", 76}, {"Top", 286}, {"Width", 93}, {"Height", 20}, {"Caption", "Go"},
                                 {"TextFont", "System"}, {"TextSize", 12}, {"Enabled", false}}},
           {"note", "StaticText", {{"Text", "(note)"}, {"TextSize", 10}, {"TextColor", RGB(84, 92, 184)}}}});
    auto w = ImplicitWindow<DesignedWindow>();
    EXPECT_EQ(w->Title(), "Designed");
    EXPECT_EQ(w->Width(), 245);
    EXPECT_EQ(w->Height(), 353);
    EXPECT_FALSE(w->Resizeable());
    EXPECT_FALSE(w->MaximizeButton());
    // MinimizeButton is named nowhere in the design, so it keeps its default.
    EXPECT_TRUE(w->MinimizeButton());

    auto go = w->ControlNamed<PushButton>("go");
    EXPECT_EQ(go->Caption(), "Go");
    EXPECT_EQ(go->Left(), 76);
    EXPECT_EQ(go->Top(), 286);
    EXPECT_EQ(go->Width(), 93);
    EXPECT_EQ(go->Height(), 20);
    EXPECT_EQ(go->TextSize(), 12);
    EXPECT_FALSE(go->Enabled());
    auto note = w->ControlNamed<StaticText>("note");
    EXPECT_EQ(note->Text(), "(note)");
    EXPECT_EQ(note->TextColor(), RGB(84, 92, 184));
}

TEST_F(DesignTest, WhatNoDesignHoldsIsGivenAfterTheControlIsAddedAndBeforeItsDesign)
{
    // Static so that the lambda below, which captures nothing, can return it.
    static const Ref<Picture> logo = NewPicture(3, 3, 32);
    const auto giveLogo = BackdropBeforeDesign("logo", [] { return logo; });
    std::vector<std::string> seen;
    // Records each control's name, whether it already has a parent window, and its Left at that
    // moment. For example, "logo added at 0" means the control is already added but its design's
    // Left of 5 is not yet applied. Setting Top to 99 shows later which value wins.
    DesignedWindow::beforeDesign = [&](Control& control) {
        auto& rect = dynamic_cast<RectControl&>(control);
        seen.push_back(control.Name() + (control.ParentWindow() ? " added" : " alone") + " at "
                       + std::to_string(rect.Left()));
        rect.SetTop(99);
        giveLogo(control);
    };
    Build({}, {{"logo", "Canvas", {{"Left", 5}, {"Top", 7}}}, {"frame", "Canvas", {{"Left", 9}}}});
    // Cleared at once because the static hook outlives this test and captures the local seen by
    // reference.
    DesignedWindow::beforeDesign = nullptr;

    EXPECT_EQ(seen, (std::vector<std::string>{"logo added at 0", "frame added at 0"}));
    auto w = ImplicitWindow<DesignedWindow>();
    auto named = w->ControlNamed<Canvas>("logo");
    EXPECT_EQ(named->Backdrop(), logo) << "the design leaves the backdrop";
    // The design's Top of 7 overrides the hook's 99 for logo, while frame, whose design names no
    // Top, keeps 99.
    EXPECT_EQ(named->Top(), 7) << "the design applies after";
    EXPECT_FALSE(w->ControlNamed<Canvas>("frame")->Backdrop()) << "only the named canvas";
    EXPECT_EQ(w->ControlNamed<Canvas>("frame")->Top(), 99);
}

TEST_F(DesignTest, MistakesInADesignAreErrorsAtConstruction)
{
    const struct {
        const char* what;
        PropertyList window;
        std::vector<ControlDesign> controls;
        std::vector<EventBinding<DesignedWindow>> bindings;
    } cases[] = {
        {"unknown window property", {{"Tittle", "x"}}, {}, {}},
        {"unknown control class", {}, {{"b", "FancyButton", {}}}, {}},
        {"unknown control property", {}, {{"b", "PushButton", {{"Colour", 1}}}}, {}},
        {"property of the wrong kind", {}, {{"b", "PushButton", {{"Caption", 5}}}}, {}},
        {"a property of another class", {}, {{"s", "Separator", {{"Caption", "x"}}}}, {}},
        {"two controls of one name", {}, {{"b", "PushButton", {}}, {"b", "CheckBox", {}}}, {}},
        {"handler for a missing control", {}, {}, {{"b", "Action", &DesignedWindow::Pressed}}},
        {"event the class does not raise", {}, {{"b", "PushButton", {}}}, {{"b", "Paint", &DesignedWindow::Painted}}},
        {"handler of the wrong signature", {}, {{"c", "Canvas", {}}}, {{"c", "Paint", &DesignedWindow::Pressed}}},
    };
    // Each case must throw DesignError from Build and leave no implicit window of the class
    // behind, so no half-built window is left for the next case.
    for (const auto& c : cases) {
        EXPECT_THROW(Build(c.window, c.controls, c.bindings), DesignError) << c.what;
        EXPECT_EQ(GetImplicitWindow(DesignedWindow::RegisteredClassName), nullptr) << c.what;
    }
}

TEST_F(DesignTest, HandlersCarryTheirSignatureText)
{
    DesignedWindow* none = nullptr;
    // The object pointer may be null because only the signature text is read. The text is the
    // parameter type names between "( " and " )", with " as" and the return type added for a
    // non-void method.
    EXPECT_EQ(RuntimeCreateDelegate(none, &DesignedWindow::Pressed).Signature(), "(  )");
    EXPECT_EQ(RuntimeCreateDelegate(none, &DesignedWindow::Painted).Signature(), "( Graphics )");
    struct Commands {
        bool Chosen() { return false; }
    };
    Commands* commands = nullptr;
    EXPECT_EQ(RuntimeCreateDelegate(commands, &Commands::Chosen).Signature(), "(  ) as Boolean");
}

TEST_F(DesignTest, ControlsAreMadeByTheirRegisteredClassName)
{
    auto w = Sample();
    for (const char* name : {"PushButton", "BevelButton", "RadioButton", "CheckBox", "StaticText", "EditField",
                             "Canvas", "Separator", "Timer"}) {
        auto control = w->New(name);
        ASSERT_TRUE(control) << name;
        EXPECT_STREQ(control->ClassName(), name);
    }
    EXPECT_THROW(w->New("Window"), DesignError) << "a window is no control";
}
