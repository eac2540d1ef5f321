// Where the keyboard goes around a search: to the text after a match, back
// to the dialog after a message.

#include "support/FormFixture.h"

#include "platform/FindReplaceDialog.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

class SearchFocus : public FormFixture {
protected:
    // The find dialog up and active, as after the user clicked into it.
    void activate(QWidget *dialog) {
        dialog->activateWindow();
        QApplication::setActiveWindow(dialog);
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::activeWindow(), dialog);
    }
};

TEST_F(SearchFocus, AMatchHandsTheKeyboardToTheText) {
    showAndFocus();
    edit().SetText("one two three");
    for (TFindDialog *dialog : {form->FindDialog1, static_cast<TFindDialog *>(form->ReplaceDialog1)}) {
        edit().SetSelStart(0);
        dialog->setFindText("two");
        dialog->execute();
        activate(dialog);
        dialog->findNextButton()->click();
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::activeWindow(), form.get());
        EXPECT_TRUE(edit().hasFocus());
        EXPECT_EQ(edit().SelText(), "two");
        dialog->hide();
    }
    // A letter typed now replaces the match, not the find text.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_X, Qt::NoModifier);
    EXPECT_EQ(edit().Text(), "one x three");
    EXPECT_EQ(form->FindDialog1->findText(), "two");
}

TEST_F(SearchFocus, AMessageOfADialogBelongsToThatDialog) {
    showAndFocus();
    edit().SetText("one");
    for (TFindDialog *dialog : {form->FindDialog1, static_cast<TFindDialog *>(form->ReplaceDialog1)}) {
        dialogs.messages.clear();
        dialog->setFindText("missing");
        dialog->execute();
        activate(dialog);
        dialogs.messageAnswers.push_back(mb::IdOk);
        dialog->findNextButton()->click();
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].owner, dialog);
        dialog->hide();
    }
    // With no dialog up the main window owns its messages.
    showAndFocus();
    dialogs.messages.clear();
    dialogs.messageAnswers.push_back(mb::IdOk);
    form->SearchNext->Execute();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].owner, form.get());
}

TEST(MessageBoxFocus, TheKeyboardGoesBackToTheWindowTheBoxWasShownOver) {
    QWidget main;
    main.resize(300, 200);
    TFindDialog dialog(&main);
    main.show();
    dialog.execute();
    QApplication::setActiveWindow(&dialog);
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), &dialog);
    bool shown = false;
    QTimer::singleShot(0, qApp, [&] {
        auto *box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        shown = true;
        // The window manager hands the focus to the main window meanwhile.
        QApplication::setActiveWindow(&main);
        box->close();
    });
    TQtDialogs dialogs;
    EXPECT_EQ(dialogs.MessageBox(&dialog, QStringLiteral("Searching string not found."), QStringLiteral("Result"),
                                 mb::Ok | mb::IconInformation),
              mb::IdOk);
    QCoreApplication::processEvents();
    EXPECT_TRUE(shown);
    EXPECT_EQ(QApplication::activeWindow(), &dialog);
    // Esc now reaches the dialog, which closes; the main window stays.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(main.isVisible());
}

} // namespace
