// Signals asking the program to end reach its quit routine through the message loop.
#include "app/QuitSignals.h"

#include <QTest>
#include <gtest/gtest.h>

#include <csignal>

namespace {

TEST(QuitSignals, EachSignalRunsTheQuitRoutineFromTheMessageLoop)
{
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(sig);
        int quits = 0;
        ASSERT_TRUE(QuitSignals::Install([&quits] { ++quits; }));
        EXPECT_FALSE(QuitSignals::Requested());
        ASSERT_EQ(raise(sig), 0);
        // Not from the handler: only once the loop reads the pipe.
        EXPECT_EQ(quits, 0);
        EXPECT_TRUE(QTest::qWaitFor([&quits] { return quits > 0; }, 5000));
        EXPECT_EQ(quits, 1);
        EXPECT_TRUE(QuitSignals::Requested());
        QuitSignals::Uninstall();
    }
}

// A second signal after the first ends the process at once, by that signal.
TEST(QuitSignalsDeathTest, SecondSignalEndsAtOnce)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            QuitSignals::Install([] {});
            raise(SIGTERM);
            raise(SIGTERM);
            std::_Exit(0);
        },
        testing::KilledBySignal(SIGTERM), "");
}

} // namespace
