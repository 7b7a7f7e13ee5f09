#include "tests/platform/TestWindows.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/Pixels.h"

#include "platform/headless/UserActions.h"
#include "platform/runtime/Application.h"

using WindowTest = HeadlessTest;

TEST_F(WindowTest, AccessorBuildsOneInstanceAndOpensItOnce)
{
    auto first = Sample();
    auto second = Sample();
    // Both calls return the same object, and the log holds a single "Open", so Open ran once.
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->log, std::vector<std::string>{"Open"});
    EXPECT_TRUE(first->Visible());
    EXPECT_EQ(first->Title(), "Sample");
}

TEST_F(WindowTest, ControlsExistWhenOpenRuns)
{
    bool found = false;
    // The accessor records the instance before Open, so Open may reach the
    // window's controls, and the window itself, by name.
    auto window = RuntimeNewObject<SampleWindow>();
    // The window is built without the accessor so that onOpen can be set before Constructor runs
    // the Open event.
    window->onOpen = [&] { found = Sample() == window && window->ControlByName("okBtn") != nullptr; };
    window->Constructor();
    EXPECT_TRUE(found);
}

TEST_F(WindowTest, CloseEndsTheInstanceAndTheNextUseBuildsAFreshOne)
{
    auto other = Other(); // keeps the application from quitting
    auto first = Sample();
    first->oneBtn()->SetValue(true);
    first->Close();
    EXPECT_EQ(first->log, (std::vector<std::string>{"Open", "Close"}));
    // Close takes the window out of the implicit-instance table, which is why the next Sample call
    // builds a new object.
    EXPECT_EQ(GetImplicitWindow(SampleWindow::RegisteredClassName), nullptr);

    auto second = Sample();
    EXPECT_NE(first, second);
    EXPECT_EQ(second->log, std::vector<std::string>{"Open"});
    EXPECT_FALSE(second->oneBtn()->Value()) << "a fresh window has the designed state";
}

TEST_F(WindowTest, ClosingTwiceRunsCloseOnce)
{
    auto other = Other();
    auto window = Sample();
    window->Close();
    // The second Close finds the window already closed and adds nothing to the log.
    window->Close();
    EXPECT_EQ(window->log, (std::vector<std::string>{"Open", "Close"}));
}

TEST_F(WindowTest, HideKeepsTheInstance)
{
    auto window = Sample();
    window->Hide();
    EXPECT_FALSE(window->Visible());
    EXPECT_EQ(Sample(), window);
    window->Show();
    EXPECT_TRUE(window->Visible());
}

TEST_F(WindowTest, RadioButtonsOfAWindowFormOneGroup)
{
    auto w = Sample();
    user::Click(w, "oneBtn");
    EXPECT_TRUE(w->oneBtn()->Value());
    user::Click(w, "twoBtn");
    EXPECT_FALSE(w->oneBtn()->Value());
    EXPECT_TRUE(w->twoBtn()->Value());

    // From code as well, and clearing the selected one leaves none.
    w->oneBtn()->SetValue(true);
    EXPECT_FALSE(w->twoBtn()->Value());
    w->oneBtn()->SetValue(false);
    EXPECT_FALSE(w->oneBtn()->Value());
    EXPECT_FALSE(w->twoBtn()->Value());
}

TEST_F(WindowTest, OnlyTheUsersActionsRaiseEvents)
{
    auto w = Sample();
    w->log.clear();
    // Values and text set from code log nothing. Only the user:: calls below add entries.
    w->oneBtn()->SetValue(true);
    w->tickBox()->SetValue(true);
    w->field()->SetText("typed by code");
    EXPECT_TRUE(w->log.empty());

    user::Click(w, "tickBox");
    user::Click(w, "twoBtn");
    user::Click(w, "okBtn");
    user::Type(w, "field", "ab");
    // tickBox was ticked from code, so the user's click turns it off. Each typed character raises
    // its own field event carrying the text so far.
    EXPECT_EQ(w->log, (std::vector<std::string>{"tickBox off", "twoBtn", "okBtn", "field typed by codea",
                                                "field typed by codeab"}));
}

TEST_F(WindowTest, ClickingTheSelectedRadioButtonRaisesActionAgain)
{
    auto w = Sample();
    user::Click(w, "oneBtn");
    user::Click(w, "oneBtn");
    EXPECT_TRUE(w->oneBtn()->Value());
    EXPECT_EQ(w->log, (std::vector<std::string>{"Open", "oneBtn", "oneBtn"}));
}

TEST_F(WindowTest, DisabledOrInvisibleControlsTakeNoClicks)
{
    auto w = Sample();
    w->log.clear();
    w->okBtn()->SetEnabled(false);
    user::Click(w, "okBtn");
    w->tickBox()->SetVisible(false);
    user::Click(w, "tickBox");
    EXPECT_TRUE(w->log.empty());
    EXPECT_FALSE(w->tickBox()->Value());
}

TEST_F(WindowTest, TypingReplacesTheSelectionAtTheInsertionPoint)
{
    auto w = Sample();
    w->field()->SetText("12345");
    user::Select(w, "field", 1, 3);
    user::Type(w, "field", "x");
    EXPECT_EQ(w->field()->Text(), "1x5");
    // Select with start 1 and length 3 covers "234". Typing "x" replaces it, which gives "1x5" and
    // puts the insertion point after the x, at 2.
    EXPECT_EQ(w->field()->SelStart(), 2);
    EXPECT_EQ(w->log.back(), "field 1x5");
}

// A one-line field shows a blank for each line break; it holds what it
// shows, so whatever reads the field gets one line.
TEST_F(WindowTest, AOneLineFieldHoldsABlankForEachLineBreak)
{
    auto w = Sample();
    w->field()->SetText("xy");
    user::Select(w, "field", 1, 0);
    user::Paste(w, "field", "ab\ncd\r\nef\r");
    // Start 1 with length 0 puts the point after "x". The pasted "\n", "\r\n" and "\r" become one,
    // two and one blank, so the ten pasted characters inserted at 1 leave the point at 11.
    EXPECT_EQ(w->field()->Text(), "xab cd  ef y");
    EXPECT_EQ(w->field()->SelStart(), 11) << "the insertion point follows the pasted text";
    EXPECT_EQ(w->log.back(), "field xab cd  ef y");

    w->field()->SetText("/a\nfolder/");
    EXPECT_EQ(w->field()->Text(), "/a folder/");

    // With Multiline set, the field keeps line breaks as they are.
    w->field()->SetProperty({"Multiline", true});
    w->field()->SetText("two\nlines");
    EXPECT_EQ(w->field()->Text(), "two\nlines");
}

TEST_F(WindowTest, SizesStayWithinTheLimits)
{
    auto w = Sample();
    w->SetWidth(10);
    // A width under 64 is raised to 64 and a height over 32000 is lowered to 32000. This holds
    // whether code sets the size or the user resizes.
    EXPECT_EQ(w->Width(), 64);
    w->SetHeight(50000);
    EXPECT_EQ(w->Height(), 32000);
    user::Resize(w, 20, 20);
    EXPECT_EQ(w->Width(), 64);
    EXPECT_EQ(w->Height(), 64);
}

TEST_F(WindowTest, TheUserCannotResizeAWindowThatIsNotResizeable)
{
    auto w = Sample();
    w->SetProperty({"Resizeable", false});
    auto anchored = w->ControlNamed<RectControl>("anchored");
    user::Resize(w, 400, 260);
    // The window keeps its size of 300 by 200 because the user's resize is refused.
    EXPECT_EQ(w->Width(), 300);
    EXPECT_EQ(w->Height(), 200);
    EXPECT_EQ(anchored->Left(), 200) << "locked controls stay too";
    EXPECT_EQ(anchored->Top(), 150);

    // The window's own code still sizes it.
    w->SetWidth(400);
    EXPECT_EQ(w->Width(), 400);
    // Growing the window by 100 from code moves anchored, whose right edge keeps its distance,
    // from 200 to 300.
    EXPECT_EQ(anchored->Left(), 300);
}

TEST_F(WindowTest, LockedEdgesKeepTheirDistanceOnResize)
{
    auto w = Sample();
    auto anchored = w->ControlNamed<RectControl>("anchored");
    auto stretched = w->ControlNamed<RectControl>("stretched");
    auto free = w->ControlNamed<RectControl>("okBtn");
    user::Resize(w, 400, 260);

    // The window grows by 100 across and 60 down, and anchored moves by exactly those amounts,
    // from 200,150 to 300,210. stretched keeps its left edge at 10, and okBtn, with no locked
    // edge, stays at 10,10.
    EXPECT_EQ(anchored->Left(), 300);
    EXPECT_EQ(anchored->Top(), 210);
    EXPECT_EQ(anchored->Width(), 80);
    EXPECT_EQ(stretched->Left(), 10);
    EXPECT_EQ(stretched->Width(), 200);
    EXPECT_EQ(stretched->Top(), 160);
    EXPECT_EQ(free->Left(), 10);
    EXPECT_EQ(free->Top(), 10);
}

TEST_F(WindowTest, TheLastClosedWindowQuitsTheApplication)
{
    class Quitter : public Application {
    public:
        explicit Quitter(NewObjectKey) { }
        int closes = 0;
        void Event_Close() override { ++closes; }
    };
    auto app = RuntimeNewObject<Quitter>();
    // Registering the application object lets its Close event run when the last open window goes.
    RuntimeRegisterAppObject(app);

    auto sample = Sample();
    auto other = Other();
    // sample is only hidden, so after other closes one window is still open and the application
    // keeps running.
    sample->Hide();
    user::CloseBox(other);
    EXPECT_EQ(app->closes, 0) << "a hidden window is still open";
    EXPECT_FALSE(Backend().QuitRequested());

    user::CloseBox(sample);
    EXPECT_EQ(app->closes, 1);
    EXPECT_TRUE(Backend().QuitRequested());
}

TEST_F(WindowTest, WithoutAutoQuitClosingTheLastWindowQuitsNothing)
{
    class Quitter : public Application {
    public:
        explicit Quitter(NewObjectKey) { }
    };
    auto app = RuntimeNewObject<Quitter>();
    // With auto-quit off, closing the last open window requests no quit.
    app->SetAutoQuit(false);
    RuntimeRegisterAppObject(app);
    Sample()->Close();
    EXPECT_FALSE(Backend().QuitRequested());
}

TEST_F(WindowTest, CanvasPaintsThroughItsOwnSurface)
{
    auto w = Sample();
    auto canvas = w->ControlNamed<Canvas>("Canvas1");
    auto backdrop = NewPicture(50, 40, 32);
    canvas->SetBackdrop(backdrop);
    EXPECT_EQ(canvas->Backdrop(), backdrop) << "the backdrop is the very picture that was set";

    canvas->Paint();
    EXPECT_EQ(w->log.back(), "Canvas1");
    auto surface = canvas->Surface();
    ASSERT_TRUE(surface);
    EXPECT_EQ(surface->Width(), 50);
    EXPECT_EQ(surface->Height(), 40);
    // The Paint handler, which logs "Canvas1", painted 1,1 red and left 10,10 untouched, so that
    // pixel's alpha is 0.
    EXPECT_EQ(PixelAt(*surface, 1, 1), RGB(255, 0, 0));
    EXPECT_EQ(AlphaAt(*surface, 10, 10), 0) << "the backdrop shows where nothing was painted";

    // Each Paint starts from a clear surface, sized to the canvas.
    canvas->SetHeight(60);
    canvas->Paint();
    EXPECT_EQ(canvas->Surface()->Height(), 60);
}
