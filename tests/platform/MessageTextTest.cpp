// A message names files as they are; a name too long for the screen is
// shortened in its middle, so the box still fits and both ends still show.

#include "platform/Dialogs.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <gtest/gtest.h>

TEST(MessageText, ALineTooWideForTheScreenIsElidedInItsMiddle) {
    const QFontMetrics metrics{QFont()};
    const int width = 600;
    const QString head = QStringLiteral("Can not open file /home/user/"), tail = QStringLiteral("end-of-name.txt.");
    const QString longLine = head + QString(5000, QLatin1Char('x')) + tail;
    const QString text = QStringLiteral("First line\n") + longLine + QStringLiteral("\nNo such file or directory");
    const QString fitted = FitMessageText(text, metrics, width);
    const QStringList lines = fitted.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("First line"));
    EXPECT_EQ(lines[2], QStringLiteral("No such file or directory"));
    EXPECT_LE(metrics.horizontalAdvance(lines[1]), width);
    EXPECT_TRUE(lines[1].startsWith(head.left(10))) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].endsWith(tail.right(8))) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].contains(QChar(0x2026)));
    // What fits stays as it is.
    EXPECT_EQ(FitMessageText(QStringLiteral("short\ntext"), metrics, width), QStringLiteral("short\ntext"));
}
