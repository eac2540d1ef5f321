// The window's outer placement against a window manager that, as many do,
// drops a maximised window's borders and reports the frame of the restored
// window late: the size restored must be the size the window was closed at,
// run after run, not grow by the difference of the two frames.

#include "settings/WindowPlacement.h"

#include <QCoreApplication>
#include <QMoveEvent>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

const QSize NormalFrame(2, 25);   // borders and a title bar
const QSize MaximisedFrame(0, 19); // the title bar alone

// A window placed as the program places its main window, with a frame the
// test reports as the window manager would.
struct PlacedWindow {
    QWidget window;
    TWindowPlacement placement{window};
    QSize frame; // what the window system reports now

    PlacedWindow() {
        placement.AvailableAreas = [] { return QList<QRect>{QRect(0, 0, 1024, 768)}; };
        placement.FrameExtra = [this] { return frame; };
    }
    // The window manager framed the window anew and told of it.
    void framed(QSize now) {
        frame = now;
        QMoveEvent move(window.pos(), window.pos());
        QCoreApplication::sendEvent(&window, &move);
    }
};

TEST(WindowPlacement, AWindowStartedMaximisedIsRestoredToTheSizeItWasClosedAt) {
    const QRect closedAt(100, 100, 400, 200);
    // A run that starts in the normal state learns the frame once framed.
    QSize learned;
    {
        PlacedWindow run;
        run.placement.apply(closedAt);
        run.window.show();
        run.framed(NormalFrame);
        EXPECT_EQ(run.window.size(), closedAt.size() - NormalFrame);
        EXPECT_EQ(run.placement.outer(), closedAt);
        learned = run.placement.normalFrame();
        EXPECT_EQ(learned, NormalFrame);
    }
    // Runs that start maximised and are restored, three times over.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        PlacedWindow run;
        run.placement.apply(closedAt, learned);
        run.window.setWindowState(Qt::WindowMaximized);
        run.window.show();
        run.framed(MaximisedFrame);
        EXPECT_EQ(run.placement.normalFrame(), QSize()); // nothing to learn while maximised
        // Restored: for a moment the frame still measures as the maximised one.
        run.window.setWindowState(Qt::WindowNoState);
        QCoreApplication::processEvents();
        run.framed(MaximisedFrame);
        run.framed(NormalFrame);
        EXPECT_EQ(run.window.size(), closedAt.size() - NormalFrame);
        EXPECT_EQ(run.placement.outer().size(), closedAt.size());
        EXPECT_EQ(run.placement.normalFrame(), NormalFrame);
    }
}

TEST(WindowPlacement, WithoutAKnownFrameTheInsideIsCorrectedOnceFramed) {
    // A first run, or a window manager that frames nothing.
    for (const QSize frame : {NormalFrame, QSize(0, 0)}) {
        SCOPED_TRACE(frame.height());
        PlacedWindow run;
        run.placement.apply(QRect(50, 60, 300, 150));
        run.window.show();
        run.framed(frame);
        EXPECT_EQ(run.window.size(), QSize(300, 150) - frame);
        // Later frames (the user resized the window) are not corrected.
        run.window.resize(500, 400);
        run.framed(frame);
        EXPECT_EQ(run.window.size(), QSize(500, 400));
    }
}

} // namespace
