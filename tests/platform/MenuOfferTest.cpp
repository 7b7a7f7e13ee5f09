/*
 * Tests when the runtime offers the menus outside the windows. The fixture starts the test app and
 * a sample window whose Timer1 period is set to 30000. The backend's MenuOffers records each
 * change, true when the menus are offered and false when they are withdrawn.
 * RuntimeMenusOfferedElsewhere gives the current state.
 */
#include "tests/platform/TestWindows.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/TestApp.h"

#include "platform/headless/UserActions.h"

// The menus outside the windows: offered while no open window is visible and
// a timer waits, as the state stands when the outermost handler returns.
class MenuOfferTest : public HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        app = StartTestApp();
        window = Sample();
        timer = window->Timer1();
        timer->SetPeriod(30'000);
    }

    const std::vector<bool>& Offers() { return Backend().MenuOffers(); }

    Ref<TestApp> app;
    Ref<SampleWindow> window;
    Ref<::Timer> timer;
};

TEST_F(MenuOfferTest, OfferedWhileNoWindowIsVisibleAndATimerWaits)
{
    window->Hide();
    EXPECT_TRUE(Offers().empty()) << "hidden, but no timer will bring it back";
    timer->SetMode(2);
    EXPECT_TRUE(RuntimeMenusOfferedElsewhere());
    window->Show();
    EXPECT_FALSE(RuntimeMenusOfferedElsewhere());
    window->Hide();
    timer->SetEnabled(false);
    // Offered on SetMode(2), withdrawn on Show, offered again on Hide, and withdrawn when the
    // timer is disabled.
    EXPECT_EQ(Offers(), (std::vector<bool>{true, false, true, false}));
}

TEST_F(MenuOfferTest, AnotherVisibleWindowShowsTheMenusAndAClosedOneDoesNot)
{
    auto other = Other();
    timer->SetMode(2);
    window->Hide();
    EXPECT_FALSE(RuntimeMenusOfferedElsewhere()) << "the other window shows the menu bar";
    user::CloseBox(other);
    EXPECT_TRUE(RuntimeMenusOfferedElsewhere());
}

TEST_F(MenuOfferTest, AHandlerThatHidesAndShowsAgainOffersNothing)
{
    timer->SetMode(2);
    // Hiding and showing within one handler leaves the state unchanged when the handler returns,
    // so no change is recorded.
    RuntimeDispatch([&] {
        window->Hide();
        window->Show();
    });
    EXPECT_TRUE(Offers().empty());

    RuntimeDispatch([&] {
        window->Hide();
        EXPECT_FALSE(RuntimeMenusOfferedElsewhere()) << "not while the handler runs";
    });
    EXPECT_EQ(Offers(), std::vector<bool>{true});
}

TEST_F(MenuOfferTest, WithdrawnWhenTheTimerHasFiredOrTheApplicationQuits)
{
    timer->SetMode(1);
    window->Hide();
    // Advancing the backend by the period fires the timer once, and the offer is withdrawn.
    Backend().Advance(30'000);
    EXPECT_EQ(window->log.back(), "Timer1");
    EXPECT_EQ(Offers(), (std::vector<bool>{true, false})) << "a timer that has fired waits no more";

    timer->SetMode(2);
    ASSERT_TRUE(RuntimeMenusOfferedElsewhere());
    user::ChooseMenuItem("FileQuit");
    // SetMode(2) offers again and quitting withdraws, adding true and then false.
    EXPECT_EQ(Offers(), (std::vector<bool>{true, false, true, false}));
}
