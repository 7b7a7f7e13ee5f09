/*
 * Tests the Qt backend's event loop through the showcase window: timer modes and periods, a timer
 * that comes due while a message box blocks inside a handler, and the ways a running loop ends.
 * AnswerMessageBoxAfter runs inside the box's own modal loop, records the box and the window's log
 * as they stand, then clicks the first button. Watchdog makes a loop that never ends exit with
 * code 1 after ten seconds, so watchdogFired fails the test instead of leaving it hanging.
 */
#include "tests/qt/QtShowcaseTest.h"

#include "platform/dialogs/Dialogs.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <algorithm>

class QtLoopTest : public QtShowcaseTest {
protected:
    // Each firing of Timer1 adds one "Timer1" entry to the log.
    long Fired() const { return std::count(window->log.begin(), window->log.end(), "Timer1"); }

    // Answers the message box that will be open the next time the loop
    // turns after the delay, noting what the handlers had done by then.
    void AnswerMessageBoxAfter(int ms)
    {
        QTimer::singleShot(ms, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            boxText = box->text().toStdString();
            boxPlain = box->textFormat() == Qt::PlainText;
            boxButtons = static_cast<int>(box->buttons().size());
            logWhileBoxShown = window->log;
            // Requires at least one button; boxButtons is expected to be 1.
            box->buttons().at(0)->click();
        });
    }

    // Ends a loop that the test would otherwise wait on forever.
    void Watchdog()
    {
        QTimer::singleShot(10'000, [this] {
            watchdogFired = true;
            QCoreApplication::exit(1);
        });
    }

    std::string boxText;
    bool boxPlain = false;
    int boxButtons = 0;
    std::vector<std::string> logWhileBoxShown;
    bool watchdogFired = false;
};

TEST_F(QtLoopTest, TimersFireOnceRepeatedlyAndAtPeriodZero)
{
    auto timer = window->Timer1();
    timer->SetPeriod(5);
    // Mode 1 fires once and then drops back to mode 0, which the next checks confirm: after 30 ms,
    // six periods of 5 ms, the count is still 1.
    timer->SetMode(1);
    ASSERT_TRUE(WaitFor([&] { return Fired() == 1; }));
    EXPECT_EQ(timer->Mode(), 0);
    QTest::qWait(30);
    EXPECT_EQ(Fired(), 1);

    timer->SetMode(2);
    ASSERT_TRUE(WaitFor([&] { return Fired() >= 4; }));
    // A period of 0 keeps a repeating timer going rather than stopping it.
    timer->SetPeriod(0);
    const long before = Fired();
    ASSERT_TRUE(WaitFor([&] { return Fired() >= before + 5; })) << "period 0 repeats";
    timer->SetEnabled(false);
    const long stopped = Fired();
    QTest::qWait(30);
    EXPECT_EQ(Fired(), stopped);
}

TEST_F(QtLoopTest, ATimerDueWhileAMessageBoxIsOpenFiresWhenItsHandlerReturns)
{
    window->onOk = [this] {
        auto timer = window->Timer1();
        timer->SetPeriod(0);
        timer->SetMode(1);
        // The timer is due at once, but MsgBox blocks in the box's loop, and the timer's handler
        // only runs after onOk returns, hence the order okBtn, box closed, Timer1.
        MsgBox("Wait & see: <b>5</b>");
        window->log.push_back("box closed");
    };
    AnswerMessageBoxAfter(100);
    // The click returns only after onOk has run, including the box's loop that the answer ends at
    // 100 ms.
    QTest::mouseClick(WidgetOf(*window, "okBtn"), Qt::LeftButton);

    EXPECT_EQ(logWhileBoxShown, std::vector<std::string>{"okBtn"}) << "the timer waited for the box";
    EXPECT_EQ(window->log, (std::vector<std::string>{"okBtn", "box closed", "Timer1"}));
    EXPECT_EQ(boxText, "Wait & see: <b>5</b>");
    EXPECT_TRUE(boxPlain) << "the text shows as it stands";
    EXPECT_EQ(boxButtons, 1);
}

TEST_F(QtLoopTest, QuittingFromInsideAModalDialogEndsTheLoop)
{
    window->onOk = [this] {
        MsgBox("Still here");
        window->log.push_back("box closed");
    };
    // The click is queued so that it happens inside RuntimeRun's loop; the box is never answered,
    // so Quit arrives while it is still open.
    QTimer::singleShot(0, [this] { QTest::mouseClick(WidgetOf(*window, "okBtn"), Qt::LeftButton); });
    QTimer::singleShot(100, [this] { app->Quit(); });
    Watchdog();
    RuntimeRun();

    EXPECT_FALSE(watchdogFired);
    EXPECT_EQ(app->closes, 1);
    // "box closed" shows that MsgBox returned once quitting ended its loop.
    EXPECT_EQ(window->log, (std::vector<std::string>{"okBtn", "box closed"}));
}

TEST_F(QtLoopTest, TheLoopReturnsAtOnceWhenQuitCameFirst)
{
    // Quit before the loop starts, so RuntimeRun must see it and return.
    app->Quit();
    Watchdog();
    RuntimeRun();
    EXPECT_FALSE(watchdogFired);
    EXPECT_EQ(app->closes, 1);
}

TEST_F(QtLoopTest, ClosingTheLastWindowEndsTheRunningLoop)
{
    QTimer::singleShot(0, [this] { FrameOf(*window)->close(); });
    Watchdog();
    RuntimeRun();
    EXPECT_FALSE(watchdogFired);
    EXPECT_EQ(app->closes, 1);
    EXPECT_EQ(window->log, std::vector<std::string>{"Close"});
}
