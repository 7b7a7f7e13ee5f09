/*
 * Runs a sample window's Timer1 on the headless backend's clock and counts its firings, which are
 * the "Timer1" entries in the window's log. Mode 0 or a disabled timer stays silent. Mode 1 fires
 * once and then sets the mode back to 0. Mode 2 repeats until it is switched off. The tests also
 * cover a timer that falls due while a handler's message box is open, and timers of a window that
 * is closing.
 */
#include "tests/platform/TestWindows.h"
#include "tests/support/HeadlessTest.h"

#include "platform/dialogs/Dialogs.h"
#include "platform/headless/UserActions.h"

#include <algorithm>

class TimerTest : public HeadlessTest {
protected:
    // Sample builds the window and runs its Open event, which writes to the log. Clearing the log
    // afterwards leaves only what each test causes.
    void SetUp() override
    {
        HeadlessTest::SetUp();
        window = Sample();
        window->log.clear();
    }

    long Fired() const { return std::count(window->log.begin(), window->log.end(), "Timer1"); }

    Ref<SampleWindow> window;
};

TEST_F(TimerTest, ModeZeroOrDisabledNeverFires)
{
    auto timer = window->Timer1();
    Backend().Advance(10'000);
    timer->SetMode(2);
    timer->SetEnabled(false);
    Backend().Advance(10'000);
    EXPECT_EQ(Fired(), 0);
}

TEST_F(TimerTest, ModeOneFiresOnceAfterThePeriodAndTurnsOff)
{
    auto timer = window->Timer1();
    timer->SetPeriod(500);
    timer->SetMode(1);
    Backend().Advance(499);
    EXPECT_EQ(Fired(), 0);
    Backend().Advance(1);
    EXPECT_EQ(Fired(), 1);
    EXPECT_EQ(timer->Mode(), 0);
    Backend().Advance(5000);
    EXPECT_EQ(Fired(), 1);
}

TEST_F(TimerTest, ModeTwoRepeatsUntilSwitchedOff)
{
    auto timer = window->Timer1();
    timer->SetPeriod(100);
    timer->SetMode(2);
    // With a period of 100, 350 ms of clock passes the due times 100, 200 and 300, which gives
    // three firings.
    Backend().Advance(350);
    EXPECT_EQ(Fired(), 3);
    timer->SetEnabled(false);
    Backend().Advance(1000);
    EXPECT_EQ(Fired(), 3);
}

TEST_F(TimerTest, SettingThePeriodStartsTheCountdownAfresh)
{
    auto timer = window->Timer1();
    timer->SetPeriod(1000);
    timer->SetMode(1);
    Backend().Advance(800);
    // Setting the period again at 800 ms moves the due time to 1800. The second 800 ms therefore
    // ends at 1600 with no firing, and the further 200 brings the firing.
    timer->SetPeriod(1000);
    Backend().Advance(800);
    EXPECT_EQ(Fired(), 0);
    Backend().Advance(200);
    EXPECT_EQ(Fired(), 1);
}

TEST_F(TimerTest, PeriodZeroFiresAtTheNextTurnOfTheLoop)
{
    auto timer = window->Timer1();
    timer->SetPeriod(0);
    timer->SetMode(1);
    Backend().Advance(0);
    EXPECT_EQ(Fired(), 1);

    // Repeating at 0 fires at most once per millisecond, so it ends.
    timer->SetMode(2);
    Backend().Advance(0);
    EXPECT_EQ(Fired(), 2);
    // In repeat mode at period 0 the timer fires once at each of 1, 2 and 3 ms, which adds three
    // firings to the two before.
    Backend().Advance(3);
    EXPECT_EQ(Fired(), 5);
}

TEST_F(TimerTest, ATimerDueWhileAHandlersMessageBoxIsOpenFiresAfterTheHandler)
{
    auto timer = window->Timer1();
    timer->SetPeriod(100);
    timer->SetMode(1);
    long firedWhileOpen = -1;
    // This hook runs while MsgBox is open inside the handler. The clock passes the due time there,
    // but the firing waits until the handler has logged and returned.
    Dialogs().WhileMessageShown([&](const std::string&) {
        Backend().Advance(500);
        firedWhileOpen = Fired();
    });
    RuntimeDispatch([&] {
        MsgBox("wait");
        window->log.push_back("handler done");
    });
    EXPECT_EQ(firedWhileOpen, 0);
    EXPECT_EQ(window->log, (std::vector<std::string>{"handler done", "Timer1"}));
}

TEST_F(TimerTest, ClosingTheWindowStopsItsTimer)
{
    // A second open window means closing this one ends only this window, not the application.
    auto other = Other();
    auto timer = window->Timer1();
    timer->SetMode(2);
    window->Close();
    Backend().Advance(10'000);
    EXPECT_EQ(Fired(), 0);
    EXPECT_FALSE(timer->Running());
    timer->SetEnabled(true);
    EXPECT_FALSE(timer->Running()) << "a closed window's timer cannot be started again";
}

TEST_F(TimerTest, ADueTimerDoesNotFireWhileItsWindowCloses)
{
    auto other = Other();
    auto timer = window->Timer1();
    timer->SetPeriod(10);
    timer->SetMode(1);
    Backend().Advance(5);
    // The clock passes the due time while the close box is being handled.
    Dialogs().WhileMessageShown([&](const std::string&) { Backend().Advance(100); });
    RuntimeDispatch([&] {
        MsgBox("closing");
        window->Close();
    });
    EXPECT_EQ(Fired(), 0);
}
