// The message bar above the editor: its answers, and where its message goes
// in a wide and in a narrow window.

#include "platform/MessageBar.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

class TwoAnswers : public TMessageBar {
public:
    explicit TwoAnswers(QWidget *parent) : TMessageBar(parent), Yes(AddAnswer("Yes", OnYes)), No(AddAnswer("No", OnNo)) {}
    using TMessageBar::Show;
    std::function<void()> OnYes, OnNo;
    QPushButton *Yes, *No;
};

struct Window {
    QWidget widget;
    TwoAnswers *bar;
    explicit Window(int width) {
        auto *layout = new QVBoxLayout(&widget);
        bar = new TwoAnswers(&widget);
        layout->addWidget(bar);
        layout->addStretch();
        widget.resize(width, 300);
        widget.show();
    }
};

TEST(MessageBar, AClickHidesTheBarThenRunsTheAnswerSetAfterTheButtonWasMade) {
    Window w(600);
    std::string said;
    w.bar->OnYes = [&] { said += w.bar->isHidden() ? "yes after hiding" : "yes while shown"; };
    w.bar->Show(QStringLiteral("Read it?"), {QStringLiteral("&Yes"), QString()});
    EXPECT_FALSE(w.bar->isHidden());
    EXPECT_FALSE(w.bar->Yes->isHidden());
    EXPECT_TRUE(w.bar->No->isHidden()) << "an empty caption hides its answer";
    EXPECT_EQ(w.bar->Yes->focusPolicy(), Qt::NoFocus);
    w.bar->Yes->click();
    EXPECT_EQ(said, "yes after hiding");
}

// The message stands beside the buttons while it fits on one line there;
// otherwise it takes the whole width above them, instead of a column of
// single words beside them.
TEST(MessageBar, AMessageTooLongToStandBesideTheButtonsGoesAboveThem) {
    const QString shortText = QStringLiteral("Read as KOI8-R.");
    const QString longText = QStringLiteral("The file was read as KOI8-R, the code page its letters are in, and not as "
                                            "Windows-1251; three characters would not survive.");
    struct Case {
        int width;
        const QString &text;
        bool above;
    };
    for (const Case &c : {Case{900, shortText, false}, Case{420, shortText, false}, Case{900, longText, true},
                          Case{420, longText, true}}) {
        SCOPED_TRACE(testing::Message() << c.width << " px, " << c.text.size() << " characters");
        Window w(c.width);
        w.bar->Show(c.text, {QStringLiteral("Show as Windows-1251"), QStringLiteral("Keep as it is")});
        QCoreApplication::processEvents();
        const QRect label = w.bar->Label->geometry();
        const QRect yes = w.bar->Yes->geometry();
        if (c.above) {
            EXPECT_GE(yes.top(), label.bottom());
            EXPECT_GT(label.width(), c.width / 2) << "the message takes the width";
        } else {
            EXPECT_LT(yes.top(), label.bottom());
            EXPECT_GT(yes.left(), label.left());
        }
        // Whatever the arrangement, the message is whole on the screen:
        // as many lines as its wrapped text needs.
        EXPECT_GE(label.height(), w.bar->Label->heightForWidth(label.width()));
        // Widened, a long message comes back beside the buttons once it fits.
        w.widget.resize(3000, 300);
        QCoreApplication::processEvents();
        EXPECT_LT(w.bar->Yes->geometry().top(), w.bar->Label->geometry().bottom());
    }
}

} // namespace
