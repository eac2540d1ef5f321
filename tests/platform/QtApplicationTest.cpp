// The application object's last net: a handler that runs out of memory is
// reported, and the event loop, and the program, go on.
#include "platform/QtApplication.h"

#include <QEvent>
#include <QTimer>
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

namespace {

class FailingHandler : public QObject {
public:
    int calls = 0;
    bool event(QEvent *e) override {
        if (e->type() != QEvent::User)
            return QObject::event(e);
        ++calls;
        throw std::bad_alloc();
    }
};

TEST(QtApplication, AnEventHandlerOutOfMemoryIsReportedAndTheLoopGoesOn) {
    auto *app = qobject_cast<TQtApplication *>(QCoreApplication::instance());
    ASSERT_NE(app, nullptr) << "the tests run on the program's application object";
    int reported = 0;
    app->OnOutOfMemory = [&] { ++reported; };
    FailingHandler handler;
    QEvent direct(QEvent::User);
    EXPECT_FALSE(QCoreApplication::sendEvent(&handler, &direct));
    EXPECT_EQ(reported, 1);

    // Posted, and so delivered by the event loop itself, which goes on.
    QCoreApplication::postEvent(&handler, new QEvent(QEvent::User));
    bool ranOn = false;
    QTimer::singleShot(0, [&] { ranOn = true; });
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(handler.calls, 2);
    EXPECT_EQ(reported, 2);
    EXPECT_TRUE(ranOn);
    app->OnOutOfMemory = nullptr;
}

// Only the want of memory is caught: another failure is a fault to be seen.
TEST(QtApplication, OtherExceptionsAreNotSwallowed) {
    class Throwing : public QObject {
    public:
        bool event(QEvent *e) override {
            if (e->type() == QEvent::User)
                throw std::logic_error("a fault");
            return QObject::event(e);
        }
    } handler;
    QEvent direct(QEvent::User);
    EXPECT_THROW(QCoreApplication::sendEvent(&handler, &direct), std::logic_error);
}

} // namespace
