/*
 * Drives printRange against a FakePrinter and checks the job it produces without any real output.
 * The fake logs a letter per call and keeps the range and rectangle of each format request, so a
 * test can compare the order of calls as one string. The position a format request returns decides
 * what follows: another page, a normal end or an early stop. Each test builds its own fake, since
 * log and ranges only grow.
 */
#include "FakePrinter.h"
#include "printer/PrintRange.h"

#include <QFont>
#include <QString>

#include <gtest/gtest.h>

#include <climits>
#include <functional>

namespace {

const EdgeRect DefaultPageRect{472, 236, 4564, 6564};
// DefaultPageRect in twips, at the fake's 600 pixels per inch: 1440 / 600 = 2.4 twips a pixel,
// fractions dropped. So 472 gives 1132.8, kept as 1132, and 6564 gives 15753.
const EdgeRect DefaultTwips{1132, 566, 10953, 15753};
// The fake's full 4800 by 6800 pixel page, times 2.4.
const EdgeRect WholeAreaTwips{0, 0, 11520, 16320};

QString textOf(int length) {
    QString s;
    for (int i = 0; i < length; ++i)
        s += QChar(u'a' + i % 26);
    return s;
}

} // namespace

TEST(PrintRange, ThreePagesAreOneJobWithTwoNewPages) {
    FakePrinter printer;
    const PrintResult r = printRange(printer, "Text01.txt - Quillery", textOf(30), QFont(), 0, 30, DefaultPageRect);
    EXPECT_EQ(r, PrintResult::Printed);
    EXPECT_EQ(printer.log, "BFNFNFE");
    // Holds only if the title is set before beginDoc, which is when the fake copies it.
    EXPECT_EQ(printer.titleAtBegin, "Text01.txt - Quillery");
    ASSERT_EQ(printer.ranges.size(), 3u);
    const int starts[] = {0, 10, 20};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(printer.ranges[i].start, starts[i]);
        EXPECT_EQ(printer.ranges[i].end, 30); // the range's own end, not the text's
        EXPECT_EQ(printer.ranges[i].rect, DefaultTwips);
    }
}

TEST(PrintRange, PrintsExactlyTheSelectedRange) {
    FakePrinter printer;
    printer.charsPerPage = 1000;
    // The last two numbers are start and length, so the end is 100 + 50 = 150.
    printRange(printer, "t", textOf(300), QFont(), 100, 50, DefaultPageRect);
    ASSERT_EQ(printer.ranges.size(), 1u);
    EXPECT_EQ(printer.ranges[0].start, 100);
    EXPECT_EQ(printer.ranges[0].end, 150);
    EXPECT_EQ(printer.log, "BFE");
}

TEST(PrintRange, EmptyPageRectPrintsOnTheWholeArea) {
    // All zero, zero width (left equals right), and inverted edges.
    for (const EdgeRect &empty : {EdgeRect{}, EdgeRect{472, 236, 472, 6564}, EdgeRect{4564, 6564, 472, 236}}) {
        FakePrinter printer;
        printRange(printer, "t", textOf(30), QFont(), 0, 30, empty);
        // Without this an empty list would let the loop below pass unchecked.
        ASSERT_FALSE(printer.ranges.empty());
        for (const FakePrinter::Range &range : printer.ranges)
            EXPECT_EQ(range.rect, WholeAreaTwips);
    }
}

TEST(PrintRange, APageThatTakesNothingEndsTheJob) {
    struct Case {
        const char *what;
        std::function<int(int, int)> answer;
        std::string log;
    };
    const Case cases[] = {
        {"first page takes nothing", [](int start, int) { return start; }, "BFE"},
        {"second page takes nothing", [](int start, int) { return start == 0 ? 10 : start; }, "BFNFE"},
        {"formatter goes backwards", [](int start, int) { return start == 0 ? 10 : 5; }, "BFNFE"},
    };
    for (const Case &c : cases) {
        FakePrinter printer;
        printer.answer = c.answer;
        EXPECT_EQ(printRange(printer, "t", textOf(30), QFont(), 0, 30, DefaultPageRect), PrintResult::Incomplete)
            << c.what;
        EXPECT_EQ(printer.log, c.log) << c.what;
        // The fake returns -1 after 1000 requests, so a loop that is stuck fails here instead of
        // hanging.
        EXPECT_FALSE(printer.runaway) << c.what;
    }
}

TEST(PrintRange, MinusOneEndsTheJobLikeAFinishedRange) {
    FakePrinter printer;
    // Minus one is also below the start, yet counts as finished, unlike the backwards 5 in the
    // test above.
    printer.answer = [](int start, int) { return start == 0 ? 10 : -1; };
    EXPECT_EQ(printRange(printer, "t", textOf(30), QFont(), 0, 30, DefaultPageRect), PrintResult::Printed);
    EXPECT_EQ(printer.log, "BFNFE");
}

TEST(PrintRange, AnEndPastTheTextStopsAtTheText) {
    // A formatter that, like the editor control, never reports a position past
    // the text: without a guard the loop would never reach the end.
    const QString text = textOf(25);
    FakePrinter printer;
    printer.answer = [&](int start, int) { return std::min<int>(start + 10, int(text.size())); };
    EXPECT_EQ(printRange(printer, "t", text, QFont(), 0, 100, DefaultPageRect), PrintResult::Printed);
    EXPECT_EQ(printer.log, "BFNFNFE");
    EXPECT_FALSE(printer.runaway);
    EXPECT_EQ(printer.ranges.back().end, 25);

    // Start and length so large that their sum leaves the int range.
    FakePrinter far;
    far.answer = printer.answer;
    // The end has to be limited to 25 without computing 20 + INT_MAX in int, which overflows.
    printRange(far, "t", text, QFont(), 20, INT_MAX, DefaultPageRect);
    EXPECT_EQ(far.log, "BFE");
    EXPECT_EQ(far.ranges[0].start, 20);
    EXPECT_EQ(far.ranges[0].end, 25);
}

TEST(PrintRange, EmptyRangePrintsOneBlankPage) {
    FakePrinter printer;
    // The formatter returns 0, equal to both start and end: reaching the end must win over having
    // made no progress.
    EXPECT_EQ(printRange(printer, "t", QString(), QFont(), 0, 0, {}), PrintResult::Printed);
    EXPECT_EQ(printer.log, "BFE");
}

TEST(PrintRange, PrinterFailures) {
    FakePrinter closed;
    closed.beginSucceeds = false;
    EXPECT_EQ(printRange(closed, "t", textOf(30), QFont(), 0, 30, DefaultPageRect), PrintResult::NotStarted);
    EXPECT_EQ(closed.log, "B"); // no job: nothing formatted, nothing to end

    FakePrinter jammed;
    jammed.newPageSucceeds = false;
    EXPECT_EQ(printRange(jammed, "t", textOf(30), QFont(), 0, 30, DefaultPageRect), PrintResult::Failed);
    EXPECT_EQ(jammed.log, "BFNE"); // the job is still ended
}
