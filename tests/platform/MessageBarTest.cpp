// The message bar above the editor: its answers, and where its message goes
// in a wide and in a narrow window.

#include "platform/MessageBar.h"

#include "support/BarLines.h"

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

// The message stands beside the buttons while it fits there in one line, or
// in two that leave it a fair share of the width; otherwise it takes the whole
// width above them, instead of a column of single words beside them. It is
// never more than two lines high: a longer one is cut short, and its tooltip
// holds it whole.
TEST(MessageBar, AMessageStandsBesideTheButtonsWhenItFitsAndIsNeverMoreThanTwoLines) {
    const QString shortText = QStringLiteral("Read as KOI8-R.");
    const QString longText = QStringLiteral("The file was read as KOI8-R, the code page its letters are in, and not as "
                                            "Windows-1251; three characters would not survive.");
    QString veryLong;
    for (int i = 0; i < 6; ++i)
        veryLong += QStringLiteral("/home/somebody/Documents/letters/%1 was changed by another program. ").arg(i);
    enum Where { Beside, Above };
    struct Case {
        int width;
        const QString &text;
        Where where;
        int lines;
        bool cut;
    };
    for (const Case &c : {Case{900, shortText, Beside, 1, false}, Case{420, shortText, Beside, 1, false},
                          Case{900, longText, Beside, 2, false}, Case{420, longText, Above, 2, false},
                          Case{900, veryLong, Above, 2, true}, Case{420, veryLong, Above, 2, true},
                          Case{3000, longText, Beside, 1, false}}) {
        SCOPED_TRACE(testing::Message() << c.width << " px, " << c.text.size() << " characters");
        Window w(c.width);
        w.widget.setFont(testsupport::BarTestFont());
        w.bar->Show(c.text, {QStringLiteral("Show as Windows-1251"), QStringLiteral("Keep as it is")},
                    QStringLiteral("The first is at line 2."));
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        const QRect label = w.bar->Label->geometry();
        EXPECT_EQ(testsupport::ButtonsBeside(*w.bar), c.where == Beside);
        if (c.where == Above) {
            EXPECT_GE(w.bar->Yes->geometry().top(), label.bottom());
            EXPECT_GT(label.width(), c.width * 9 / 10) << "the message takes the width";
        }
        EXPECT_TRUE(testsupport::ButtonsWhole(*w.bar));
        EXPECT_EQ(testsupport::PaintedLines(*w.bar), c.lines);
        EXPECT_GE(label.height(), w.bar->Label->heightForWidth(label.width())) << "no line is clipped";
        EXPECT_EQ(w.bar->Label->Elided(), c.cut);
        // The tooltip: the detail always, the whole text when it is cut short.
        const QString tip = w.bar->Label->ToolTipText();
        EXPECT_TRUE(tip.endsWith(QStringLiteral("The first is at line 2.")));
        EXPECT_EQ(tip.contains(c.text), c.cut);
        EXPECT_EQ(w.bar->Label->text(), c.text) << "the label keeps the whole text";
    }
}

// A bar takes the height of what it shows: shown again with a short message
// after a long one, it is one row again.
TEST(MessageBar, AShortMessageAfterALongOneTakesOneRowAgain) {
    Window w(420);
    w.widget.setFont(testsupport::BarTestFont());
    QString veryLong;
    for (int i = 0; i < 20; ++i)
        veryLong += QStringLiteral("word%1 ").arg(i);
    w.bar->Show(veryLong, {QStringLiteral("Yes"), QStringLiteral("No")});
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    const int tall = w.bar->height();
    w.bar->Show(QStringLiteral("Short."), {QStringLiteral("Yes"), QStringLiteral("No")});
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(testsupport::ButtonsBeside(*w.bar));
    EXPECT_EQ(testsupport::PaintedLines(*w.bar), 1);
    EXPECT_LT(w.bar->height(), tall);
    EXPECT_TRUE(w.bar->Label->ToolTipText().isEmpty()) << "nothing more to tell";
}

} // namespace
