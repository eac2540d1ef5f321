#include "platform/LongWork.h"

#include <QMainWindow>
#include <QProgressBar>
#include <QStatusBar>

#include <gtest/gtest.h>

namespace {

class LongWorkTest : public ::testing::Test {
protected:
    QMainWindow window;
    int savedDelay = TLongWork::DelayMs;
    void SetUp() override { window.statusBar()->hide(); }
    void TearDown() override { TLongWork::DelayMs = savedDelay; }
};

TEST_F(LongWorkTest, WorkPastTheDelayShowsItsProgressInTheStatusBarAndHidesItAfter) {
    TLongWork::DelayMs = 0; // every report comes after the delay
    QProgressBar *bar = TLongWork::ProgressBarOf(&window);
    std::vector<int> shown;
    QObject::connect(bar, &QProgressBar::valueChanged, [&](int value) {
        EXPECT_FALSE(window.statusBar()->isHidden());
        EXPECT_FALSE(bar->isHidden());
        shown.push_back(value);
    });
    {
        TLongWork work(&window);
        work.Progress(1, 4);
        work.Progress(4, 4); // the end is always shown
    }
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), 250);
    EXPECT_EQ(shown.back(), 1000);
    // Afterwards the bar goes, and the status bar hidden by the user with it.
    EXPECT_TRUE(bar->isHidden());
    EXPECT_TRUE(window.statusBar()->isHidden());
}

TEST_F(LongWorkTest, ShortWorkShowsNoBarAndAVisibleStatusBarStays) {
    TLongWork::DelayMs = 1 << 30; // no report comes after the delay
    window.statusBar()->show();
    QProgressBar *bar = TLongWork::ProgressBarOf(&window);
    {
        TLongWork work(&window);
        work.Progress(1, 2);
        work.Progress(2, 2);
        EXPECT_TRUE(bar->isHidden());
    }
    EXPECT_FALSE(window.statusBar()->isHidden());
    EXPECT_EQ(TLongWork::ProgressBarOf(&window), bar); // one bar per window
}

} // namespace
