// The status bar's panels and the Save command's enabled state, as the
// editor's events and the document commands leave them.

#include "support/FormFixture.h"
#include "support/TempDir.h"

#include "platform/StatusBar.h"

namespace {

// Panel 0 holds the caret position, panel 1 the modified marker and panel 2 the size; panel 3 is
// expected to be empty wherever a test looks at it.
class StatusBarPanels : public FormFixture {
protected:
    QString panel(int index) const { return form->StatusBar->PanelText(index); }
};

TEST_F(StatusBarPanels, AnEmptyDocumentAfterTheFirstShow) {
    showAndFocus();
    EXPECT_EQ(panel(0), "1: 1");
    EXPECT_EQ(panel(1), "");
    EXPECT_EQ(panel(2), "0 bytes");
    EXPECT_EQ(panel(3), "");
    EXPECT_TRUE(form->FileSave->Enabled()); // untitled
}

TEST_F(StatusBarPanels, TheSizePanelCountsBytesAsTheFileWillHoldThem) {
    struct Case {
        std::string text;
        LineBreak style;
        const char *shown;
    };
    // The 999 and 1000 rows stand on both sides of the first group separator. In the line break
    // rows "a\r\nb" is 1 + 2 + 1 = 4 bytes, and "a\nb" under LineBreak::Lf is 1 + 1 + 1 = 3.
    const Case cases[] = {
        {"", LineBreak::CrLf, "0 bytes"},
        {std::string(999, 'a'), LineBreak::CrLf, "999 bytes"},
        {std::string(1000, 'a'), LineBreak::CrLf, "1 000 bytes"},
        {std::string(123456, 'a'), LineBreak::CrLf, "123 456 bytes"},
        {"a\r\nb", LineBreak::CrLf, "4 bytes"}, // a line break counts as its bytes
        {"a\nb", LineBreak::Lf, "3 bytes"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shown);
        edit().SetLineBreakStyle(c.style);
        edit().SetText(c.text);
        EXPECT_EQ(panel(2), c.shown);
        EXPECT_EQ(panel(3), "");
    }
}

TEST_F(StatusBarPanels, TheMarkerAndSaveFollowTheModifiedFlag) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/doc.txt";
    writeBytes(path, "loaded");
    showAndFocus();
    ASSERT_TRUE(form->Document->OpenDocument(path));
    EXPECT_EQ(panel(1), "");
    EXPECT_EQ(panel(2), "6 bytes");
    EXPECT_FALSE(form->FileSave->Enabled());

    // One typed character takes the six loaded bytes to seven and sets the marker.
    press(Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    EXPECT_EQ(panel(1), "*");
    EXPECT_EQ(panel(2), "7 bytes");
    EXPECT_TRUE(form->FileSave->Enabled());

    // The document already has a path, so no dialog answer is queued for this save.
    form->FileSave->Execute();
    EXPECT_EQ(panel(1), "");
    EXPECT_FALSE(form->FileSave->Enabled());

    // New: nothing to save yet, but Save is there for the untitled document.
    form->FileNew->Execute();
    EXPECT_EQ(panel(1), "");
    EXPECT_EQ(panel(2), "0 bytes");
    EXPECT_TRUE(form->FileSave->Enabled());

    // Panels are kept while the status bar is hidden.
    EXPECT_FALSE(form->StatusBar->isVisible());
    press(Qt::Key_Y, Qt::NoModifier, QStringLiteral("y"));
    EXPECT_EQ(panel(1), "*");
    form->ViewStatusBar->Execute();
    EXPECT_TRUE(form->StatusBar->isVisible());
    // The word stays "bytes" for a count of one as well.
    EXPECT_EQ(panel(2), "1 bytes");
}

TEST_F(StatusBarPanels, AFailedOpenLeavesSaveEnabled) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/doc.txt";
    writeBytes(path, "loaded");
    ASSERT_TRUE(form->Document->OpenDocument(path));
    EXPECT_FALSE(form->FileSave->Enabled());
    // The answer has to be queued before the call, because the message comes up inside
    // OpenDocument.
    dialogs.messageAnswers.push_back(mb::IdOk);
    EXPECT_FALSE(form->Document->OpenDocument(dir.path() + "/missing.txt"));
    // The earlier document is not kept after the failure: its 6 bytes become 0, and Save is
    // enabled as for an untitled document.
    EXPECT_TRUE(form->FileSave->Enabled());
    EXPECT_EQ(panel(2), "0 bytes");
}

TEST_F(StatusBarPanels, TheCaretPanelShowsLineAndColumnFromOne) {
    showAndFocus();
    edit().SetText("one\r\ntwo\r\nthree");
    struct Case {
        int start, length;
        const char *shown;
    };
    const Case cases[] = {
        {10, 0, "3: 1"}, // start of the third line
        {0, 0, "1: 1"},
        {7, 0, "2: 3"},
        {15, 0, "3: 6"},
        {1, 6, "2: 3"}, // a selection: the caret is at its end
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shown);
        edit().SetSelStart(c.start);
        // The caret stands at start plus length: in the last case 1 + 6 = 7, the same place as the
        // third case.
        edit().SetSelLength(c.length);
        EXPECT_EQ(panel(0), c.shown);
    }
    EXPECT_EQ(panel(3), "");
}

} // namespace
