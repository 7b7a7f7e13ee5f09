/*
 * Checks that a QuitSignals watch turns the first SIGTERM or SIGINT into a note on its file
 * descriptor. Deliver later turns that note into the application's Close and a quit request, and a
 * second signal ends the process at once. Noted polls the descriptor without waiting, so a test
 * can see whether a note is pending. The fixture starts a test app before each test builds its
 * watch, because Deliver reaches that app. A forked child carries the second-signal case, since
 * that signal kills whatever raises it.
 */
#include "tests/support/HeadlessTest.h"
#include "tests/support/TestApp.h"

#include "platform/runtime/QuitSignals.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

bool Noted(const QuitSignals& watch)
{
    // A zero timeout makes poll return at once: 1 when a note waits to be read, 0 when none does.
    pollfd ready{watch.Fd(), POLLIN, 0};
    return poll(&ready, 1, 0) == 1;
}

class QuitSignalsTest : public HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        app = StartTestApp();
    }

    Ref<TestApp> app;
};

}

class QuitSignalTest : public QuitSignalsTest, public testing::WithParamInterface<int> { };

TEST_P(QuitSignalTest, IsOnlyNotedUntilTheLoopDeliversItAsAQuit)
{
    QuitSignals quitSignals;
    quitSignals.Deliver();
    EXPECT_EQ(app->closes, 0) << "nothing came yet";

    raise(GetParam());
    EXPECT_TRUE(Noted(quitSignals));
    EXPECT_EQ(app->closes, 0) << "the handler itself does nothing else";
    quitSignals.Deliver();
    EXPECT_EQ(app->closes, 1) << "the application's Close ran, as at File > Quit";
    EXPECT_TRUE(Backend().QuitRequested());
    // Deliver read the note, so nothing is pending on the descriptor afterwards.
    EXPECT_FALSE(Noted(quitSignals));
}

INSTANTIATE_TEST_SUITE_P(TermAndInt, QuitSignalTest, testing::Values(SIGTERM, SIGINT));

TEST_F(QuitSignalsTest, ASecondSignalEndsTheProgramAtOnce)
{
    const struct {
        int first;
        int second;
    } cases[] = {{SIGTERM, SIGTERM}, {SIGINT, SIGINT}, {SIGINT, SIGTERM}, {SIGTERM, SIGINT}};
    for (const auto& c : cases) {
        QuitSignals quitSignals;
        // The child inherits the handlers and the pipe; it only raises the
        // two signals, as a session's end or a second Ctrl+C would.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            raise(c.first);
            raise(c.second);
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << c.first << " then " << c.second << ": the child lived on";
        EXPECT_EQ(WTERMSIG(status), c.second);
        char noted[4];
        // The parent's watch shares the pipe with the child, so it reads what the child's handler
        // wrote. The four-byte buffer lets a stray second byte show up as a count of 2 instead of
        // going unseen.
        EXPECT_EQ(read(quitSignals.Fd(), noted, sizeof noted), 1) << "the first one was noted, and only it";
        EXPECT_EQ(noted[0], c.first);
    }
}

TEST_F(QuitSignalsTest, WhenTheWatchEndsTheSignalsGetTheirFormerActionsBack)
{
    struct sigaction before {};
    sigaction(SIGTERM, nullptr, &before);
    {
        QuitSignals quitSignals;
        EXPECT_THROW(QuitSignals(), std::logic_error) << "one watch at a time";
    }
    struct sigaction after {};
    sigaction(SIGTERM, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
    // Building another watch once the first is gone must not throw, so the one-at-a-time rule ends
    // when the earlier watch is destroyed.
    QuitSignals again;
}
