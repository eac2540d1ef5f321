/*
 * Sends synthetic mouse events to the form's edit control and checks which links open, which spans
 * VisibleLinks reports and how they are painted. SetUp replaces Printing->OpenLink with a
 * recorder, so a press adds to a list and launches nothing. A typical test sets the text, finds a
 * position in it by search, has the control turn that into a point, and sends the event to
 * whichever widget lies there. Positions count bytes of the cp1251 text, so a Cyrillic letter is
 * one and CR LF is two.
 */
#include "support/FormFixture.h"

#include "print/Printing.h"

#include "codepage/Cp1251.h"

#include <QImage>
#include <QMouseEvent>

#include <string>

namespace {

class Links : public FormFixture {
protected:
    // Holds the links in the order they were opened, so its size also proves that a press opened
    // nothing or opened just once.
    QStringList opened;

    // The base class has to run first, since the form is used straight after it.
    void SetUp() override {
        FormFixture::SetUp();
        form->Printing->OpenLink = [this](const QString &link) {
            opened << link;
            return true;
        };
        // Several tests depend on how much text fits, so the size is fixed before the form is
        // shown.
        form->resize(600, 400);
        showAndFocus();
        // A first start has link detection off; switch it on as a user would.
        if (!form->ViewURL->Checked())
            form->ViewURL->Execute();
    }

    // Clears the undo history and the modified flag after loading, so that later checks of either
    // see only what the test itself did.
    void setText(const char *utf8) {
        edit().SetText(cp1251::encode(QString::fromUtf8(utf8)));
        edit().ClearUndo();
        edit().SetModified(false);
    }

    // A point of the control over the character at a document position.
    QPoint pointAt(int docPos) { return edit().PointAt(docPos); }

    // The widget of the control under a point, as the window system would
    // deliver a mouse event there.
    QWidget *widgetAt(QPoint pos) {
        // childAt gives null where no child covers the point; the control itself is then the
        // target.
        QWidget *w = edit().childAt(pos);
        return w ? w : &edit();
    }

    // The point is given in the control's coordinates and mapped to those of the target. A press
    // reports its button as held, while a release or a move reports none.
    void mouse(QEvent::Type type, Qt::MouseButton button, QPoint pos) {
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
        QWidget *target = widgetAt(pos);
        const QPointF local = target->mapFrom(&edit(), QPointF(pos));
        QMouseEvent e(type, local, target->mapToGlobal(local), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(target, &e);
    }

    // How many pixels of the control's picture, in the box of the
    // characters [from, to) of one screen line, have the given colour.
    int pixelsOfColour(int from, int to, const QColor &colour) {
        // Only exact matches count, so the blended edge pixels of smoothed letters are missed.
        // Callers should therefore ask for more than zero, not for a certain number.
        const QImage image = edit().grab().toImage();
        const QRect a = edit().CaretRectAt(from);
        const QRect b = edit().CaretRectAt(to);
        // The box ends one pixel before the character at "to" and takes its height from the first
        // character alone, hence the limit to one screen line. Clipping to the image keeps
        // pixelColor within range.
        const QRect box = QRect(QPoint(a.left(), a.top()), QPoint(b.left() - 1, a.bottom())).intersected(image.rect());
        int count = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                count += image.pixelColor(x, y).rgb() == colour.rgb();
        return count;
    }

    // Gives the first occurrence, or -1 if the text is absent.
    int docPosOf(const char *utf8) {
        return int(edit().Text().find(cp1251::encode(QString::fromUtf8(utf8))));
    }
};

// "Line one" CR LF first, so document positions and the widget's differ.
const char *const TwoLines = "Line one\r\nsee http://example.com/путь?x=1, then mailto:ivan@example.ru.";

// The comma after the first link and the full stop after the second must not be part of what is
// opened.
TEST_F(Links, LeftPressOpensExactlyTheLinkTextAndPutsTheCaretThere) {
    form->SetUrlDetection(true);
    setText(TwoLines);
    const int start = docPosOf("http://");
    // "Line one" is 8, CR LF 2 and "see " 4, which makes 14.
    ASSERT_EQ(start, 14);

    mouse(QEvent::MouseButtonPress, Qt::LeftButton, pointAt(start + 5));
    mouse(QEvent::MouseButtonRelease, Qt::LeftButton, pointAt(start + 5));
    // One entry after both press and release: the release must not open the link a second time.
    EXPECT_EQ(opened, QStringList{QString::fromUtf8("http://example.com/путь?x=1")});
    EXPECT_EQ(edit().SelStart(), start + 5);
    EXPECT_EQ(edit().SelLength(), 0);

    // The last character of the other link opens it too.
    const int mail = docPosOf("mailto:");
    // The link is 22 characters long, so offset 21 is its final "u". No release is sent, which
    // shows that the press alone opens it.
    mouse(QEvent::MouseButtonPress, Qt::LeftButton, pointAt(mail + 21));
    EXPECT_EQ(opened.size(), 2);
    EXPECT_EQ(opened.value(1), "mailto:ivan@example.ru");
    EXPECT_EQ(edit().SelStart(), mail + 21);
    EXPECT_EQ(edit().SelLength(), 0);
    EXPECT_FALSE(edit().Modified());
}

TEST_F(Links, OtherButtonsPlainTextAndDetectionOffOpenNothing) {
    form->SetUrlDetection(true);
    setText(TwoLines);
    const int start = docPosOf("http://");

    // Both presses land on the link itself, so only the button can be the reason that nothing
    // opens.
    mouse(QEvent::MouseButtonPress, Qt::RightButton, pointAt(start + 3));
    mouse(QEvent::MouseButtonPress, Qt::MiddleButton, pointAt(start + 3));
    // Beside the link (the full stop after it, the word before it) a press
    // places the caret as usual.
    mouse(QEvent::MouseButtonPress, Qt::LeftButton, pointAt(docPosOf("ru.") + 2));
    mouse(QEvent::MouseButtonRelease, Qt::LeftButton, pointAt(docPosOf("ru.") + 2));
    mouse(QEvent::MouseButtonPress, Qt::LeftButton, pointAt(docPosOf("see") + 1));
    mouse(QEvent::MouseButtonRelease, Qt::LeftButton, pointAt(docPosOf("see") + 1));
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(edit().SelLength(), 0);

    form->ViewURL->Execute(); // on: now off
    ASSERT_FALSE(form->ViewURL->Checked());
    // The same spot on the link now acts as plain text: the press just puts the caret there.
    mouse(QEvent::MouseButtonPress, Qt::LeftButton, pointAt(start + 3));
    mouse(QEvent::MouseButtonRelease, Qt::LeftButton, pointAt(start + 3));
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(edit().SelStart(), start + 3);
    EXPECT_EQ(edit().SelLength(), 0);
}

TEST_F(Links, HandCursorOnlyOverLinks) {
    form->SetUrlDetection(true);
    setText(TwoLines);
    // Reads the cursor from the widget under the point, since that is the one that received the
    // move.
    auto move = [&](int docPos) {
        mouse(QEvent::MouseMove, Qt::NoButton, pointAt(docPos));
        return widgetAt(pointAt(docPos))->cursor().shape();
    };
    EXPECT_EQ(move(docPosOf("http://") + 4), Qt::PointingHandCursor);
    EXPECT_EQ(move(docPosOf("then")), Qt::IBeamCursor);
    EXPECT_EQ(move(docPosOf("mailto:") + 1), Qt::PointingHandCursor);
    form->SetUrlDetection(false);
    // No mouse move is sent after the switch, so the hand has to go away by itself.
    EXPECT_EQ(widgetAt(pointAt(docPosOf("mailto:") + 1))->cursor().shape(), Qt::IBeamCursor);
}

TEST_F(Links, LinksAreShownAsLinksWithoutTouchingTheDocument) {
    form->SetUrlDetection(true);
    setText(TwoLines);
    const std::vector<LinkSpan> expected = {{docPosOf("http://"), 27}, {docPosOf("mailto:"), 22}};
    EXPECT_EQ(edit().VisibleLinks(), expected);
    // On the screen the link's characters are drawn in the link colour, the
    // plain words around them are not.
    const QColor link = edit().palette().color(QPalette::Link);
    EXPECT_GT(pixelsOfColour(docPosOf("http://"), docPosOf("http://") + 27, link), 0);
    EXPECT_EQ(pixelsOfColour(docPosOf("see"), docPosOf("see") + 3, link), 0);
    EXPECT_EQ(pixelsOfColour(docPosOf("then"), docPosOf("then") + 4, link), 0);
    // Painting the links is no edit.
    edit().repaint();
    EXPECT_FALSE(edit().Modified());
    EXPECT_FALSE(edit().CanUndo());

    // Typing follows: a new link appears, one broken apart goes.
    edit().SetSelStart(int(edit().Text().size()));
    // The leading blank parts the new address from the full stop before it; the link proper is 23
    // characters.
    edit().SetSelText(" ftp://files.example.org");
    // Offset 6 lies between "mailto" and its colon, so the blank breaks the scheme and the link
    // must vanish.
    edit().SetSelStart(docPosOf("mailto:") + 6);
    edit().SetSelText(" ");
    const std::vector<LinkSpan> after = {{docPosOf("http://"), 27}, {docPosOf("ftp://"), 23}};
    EXPECT_EQ(edit().VisibleLinks(), after);

    form->SetUrlDetection(false);
    EXPECT_TRUE(edit().VisibleLinks().empty());
    EXPECT_EQ(pixelsOfColour(docPosOf("http://"), docPosOf("http://") + 27, link), 0);
}

TEST_F(Links, SwitchingKeepsTextSelectionModifiedFlagAndUndo) {
    setText(TwoLines);
    edit().SetSelStart(4);
    edit().SetSelText(" 1"); // an undoable edit
    const std::string text = edit().Text();
    edit().SetSelStart(14);
    edit().SetSelLength(9);
    ASSERT_TRUE(edit().Modified());
    ASSERT_TRUE(form->ViewURL->Checked());

    // Two rounds cover both directions, off and then on again.
    for (int i = 0; i < 2; ++i) {
        form->ViewURL->Execute();
        EXPECT_EQ(form->RichEdit->UrlDetection(), form->ViewURL->Checked());
        EXPECT_EQ(edit().Text(), text);
        EXPECT_EQ(edit().SelStart(), 14);
        EXPECT_EQ(edit().SelLength(), 9);
        EXPECT_TRUE(edit().Modified());
        EXPECT_TRUE(edit().CanUndo());
    }
    // A single undo brings back the first text, which shows that the switches added no undo steps
    // of their own.
    edit().Undo();
    EXPECT_EQ(edit().Text(), cp1251::encode(QString::fromUtf8(TwoLines)));

    // A clean document stays clean.
    edit().SetModified(false);
    form->ViewURL->Execute();
    form->ViewURL->Execute();
    EXPECT_FALSE(edit().Modified());
}

TEST_F(Links, LinksSurviveAWordWrapSwitch) {
    form->SetUrlDetection(true);
    std::string text = "start ";
    for (int i = 0; i < 30; ++i)
        text += "word ";
    text += "http://example.com/after-the-wrap end";
    edit().SetText(text);
    // "start " and thirty times "word " put the link at 6 + 150 = 156, far enough along to be
    // moved by wrapping.
    const int start = int(text.find("http://"));
    for (int i = 0; i < 2; ++i) {
        form->ViewWordWrap->Execute();
        // Lets pending layout work finish before the links are asked for.
        QCoreApplication::processEvents();
        edit().SetSelStart(0); // back to the line's start
        EXPECT_EQ(edit().VisibleLinks(), (std::vector<LinkSpan>{{start, 33}})) << "wrap " << edit().WordWrap();
        if (!edit().WordWrap())
            continue; // the link may lie beyond the right edge
        mouse(QEvent::MouseButtonPress, Qt::LeftButton, pointAt(start + 2));
        // value() gives an empty string for an empty list, so a press that opened nothing fails
        // the comparison instead of reading out of range.
        EXPECT_EQ(opened.value(opened.size() - 1), "http://example.com/after-the-wrap");
    }
    // Of the two rounds only the wrapped one presses, hence one opening.
    EXPECT_EQ(opened.size(), 1);
}

TEST_F(Links, OnlyTheLinksOnTheScreenAreLookedFor) {
    form->SetUrlDetection(true);
    std::string text;
    for (int i = 0; i < 20000; ++i)
        text += "line http://example.com/" + std::to_string(i) + "\r\n";
    edit().SetText(text);
    // The two extra lines allow for lines partly shown at the top and bottom. With one link on
    // each line, this also bounds the number of links.
    const int visibleLines = edit().height() / edit().fontMetrics().lineSpacing() + 2;
    std::vector<LinkSpan> links = edit().VisibleLinks();
    EXPECT_GE(int(links.size()), 5);
    EXPECT_LE(int(links.size()), visibleLines);
    ASSERT_FALSE(links.empty());
    // "line " takes 5 characters, so the first link starts at 5.
    EXPECT_EQ(links.front().start, 5);

    // ScrollLines takes a distance, not a target, so the current first line is subtracted.
    edit().ScrollLines(10000 - edit().FirstVisibleLine());
    ASSERT_EQ(edit().FirstVisibleLine(), 10000);
    links = edit().VisibleLinks();
    ASSERT_FALSE(links.empty());
    EXPECT_LE(int(links.size()), visibleLines);
    const std::string first = "line http://example.com/10000\r\n";
    EXPECT_EQ(links.front().start, int(text.find(first)) + 5);
}

TEST_F(Links, OnAVeryLongLineOnlyTheShownPartIsLookedAt) {
    form->SetUrlDetection(true);
    // One line of 100000 characters with a link at each end.
    std::string text = "http://head.example.com ";
    for (int i = 0; i < 10000; ++i)
        text += "abcdefghi ";
    text += "http://tail.example.com";
    edit().SetWordWrap(true);
    edit().SetText(text);
    edit().SetSelStart(0);
    QCoreApplication::processEvents();
    // Wrapped, the screen shows the line's beginning only.
    EXPECT_EQ(edit().VisibleLinks(), (std::vector<LinkSpan>{{0, 23}}));

    // Moving the caret to the end brings the tail into view, and the link at the head must drop
    // out of the result.
    edit().SetSelStart(int(text.size()));
    QCoreApplication::processEvents();
    EXPECT_EQ(edit().VisibleLinks(), (std::vector<LinkSpan>{{int(text.size()) - 23, 23}}));
    // Ten characters before the end is still inside the last link, which is 23 long.
    mouse(QEvent::MouseButtonPress, Qt::LeftButton, pointAt(int(text.size()) - 10));
    EXPECT_EQ(opened, QStringList{"http://tail.example.com"});
}

TEST_F(Links, InputLanguageChangeCallsTheEventAndKeepsTheFont) {
    QFont font(QStringLiteral("DejaVu Sans Mono"), 13);
    edit().setFont(font);
    const QFont before = edit().font();

    // Emitting the signal by hand stands in for a change of input language; at this point
    // OnLangChange has not been set.
    emit QGuiApplication::inputMethod()->localeChanged(); // no handler: nothing happens
    EXPECT_EQ(edit().font(), before);

    int calls = 0;
    edit().OnLangChange = [&](TRichEditEx &sender, const QLocale &lang) {
        ++calls;
        EXPECT_EQ(&sender, form->RichEdit);
        EXPECT_EQ(lang, QGuiApplication::inputMethod()->locale());
    };
    emit QGuiApplication::inputMethod()->localeChanged();
    // One signal must give one call, so the control may not be connected twice.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(edit().font(), before);
}

} // namespace
