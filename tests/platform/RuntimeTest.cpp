/*
 * Checks the runtime's dispatch and run loop against a headless backend. An exception from a
 * dispatched task or a control handler is told as a message, asks to quit and makes RuntimeExit
 * return 1, while Quit closes the app once and gives 0. CountingApp counts Close events, and
 * Throwing is a window whose button handler throws.
 */
#include "tests/platform/TestWindows.h"
#include "tests/support/HeadlessTest.h"

#include "platform/headless/UserActions.h"
#include "platform/runtime/Application.h"

#include <stdexcept>

namespace {
class CountingApp : public Application {
public:
    explicit CountingApp(NewObjectKey) { }
    int closes = 0;
    // Counting instead of closing lets a test see whether, and how often, a quit reached the app.
    void Event_Close() override { ++closes; }
};

class Throwing : public Window {
public:
    explicit Throwing(NewObjectKey key) : Window(key, RegisteredClassName) { }
    static constexpr const char* RegisteredClassName = "Throwing.Throwing";
    void go_Action() { throw std::logic_error("broken"); }

protected:
    void CreateControls() override
    {
        CreateControlsFrom({{"go", "PushButton", {}}});
        InstallHandlers<Throwing>(this, {{"go", "Action", &Throwing::go_Action}});
    }
};
}

using RuntimeTest = HeadlessTest;

TEST_F(RuntimeTest, AnExceptionFromAHandlerIsToldAndEndsTheProgram)
{
    auto app = RuntimeNewObject<CountingApp>();
    RuntimeRegisterAppObject(app);
    bool after = false;
    RuntimeDispatch([] { throw std::runtime_error("the disk is on fire"); });
    RuntimeDispatch([&] { after = true; });

    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("the disk is on fire"), std::string::npos);
    EXPECT_TRUE(Backend().QuitRequested());
    EXPECT_TRUE(after) << "dispatch itself stays usable";
    // An error ends the program without the app's Close, unlike Quit.
    EXPECT_EQ(app->closes, 0);
    EXPECT_EQ(RuntimeExit(), 1);
    // RuntimeExit ended the runtime, so a fresh headless backend gives the fixture's teardown one
    // to shut down.
    RuntimeInit(std::make_unique<HeadlessBackend>()); // for TearDown
}

TEST_F(RuntimeTest, AfterAQuitTheExitStatusIsZero)
{
    auto app = RuntimeNewObject<CountingApp>();
    RuntimeRegisterAppObject(app);
    app->Quit();
    // The second Quit finds a quit already asked for and must not close the app again.
    app->Quit();
    EXPECT_EQ(app->closes, 1);
    EXPECT_EQ(RuntimeExit(), 0);
    RuntimeInit(std::make_unique<HeadlessBackend>());
}

TEST_F(RuntimeTest, TheLoopRunsUntilQuit)
{
    auto app = RuntimeNewObject<CountingApp>();
    RuntimeRegisterAppObject(app);
    int sessions = 0;
    // The session stands in for the backend's event loop, and quitting inside it is what lets
    // RuntimeRun return.
    Backend().SetSession([&] {
        ++sessions;
        app->Quit();
    });
    RuntimeRun();
    EXPECT_EQ(sessions, 1);
    EXPECT_EQ(app->closes, 1);
    RuntimeRun();
    EXPECT_EQ(sessions, 1) << "a loop asked to quit before it starts returns at once";
}

TEST_F(RuntimeTest, AnExceptionInAClickGoesToTheHandlerNotTheBackend)
{
    auto w = ImplicitWindow<Throwing>();
    // The click must not throw into the caller: the handler's exception becomes one message
    // instead.
    EXPECT_NO_THROW(user::Click(w, "go"));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("broken"), std::string::npos);
}
