// Every dialog that keeps its size asks for a title bar with the close
// button alone, in the flags and, for X11, in the window type: the program's
// modal forms as the commands show them, the message and printer setup boxes
// as the real dialogs show them, and the modeless Find and Replace.

#include "support/FormFixture.h"

#include "platform/Dialogs.h"
#include "platform/FindReplaceDialog.h"

#include <QPrinter>
#include <QTimer>
#include <QWindow>

#include <functional>

namespace {

// What a dialog asked of the window system while it was up.
struct Shown {
    bool ran = false;
    QString title;
    Qt::WindowFlags flags;
    QSize minimum, maximum;
    QVariant x11Type;
};

Shown capture(QDialog *dialog) {
    QCoreApplication::processEvents();
    Shown shown;
    shown.ran = true;
    shown.title = dialog->windowTitle();
    shown.flags = dialog->windowFlags();
    shown.minimum = dialog->minimumSize();
    shown.maximum = dialog->maximumSize();
    if (QWindow *window = dialog->windowHandle())
        shown.x11Type = window->property("_q_xcb_wm_window_type");
    return shown;
}

class FixedDialogs : public FormFixture {
protected:
    // Captures the form a command shows through the dialog seam.
    Shown throughCommand(void (TForm1::*command)()) {
        Shown shown;
        dialogs.modalAnswers.push_back([&](QDialog *d) {
            shown = capture(d);
            return int(QDialog::Rejected);
        });
        (form.get()->*command)();
        return shown;
    }

    // Captures a modeless dialog while it is up, then hides it.
    static Shown modeless(TFindDialog *dialog) {
        dialog->execute();
        const Shown shown = capture(dialog);
        dialog->hide();
        return shown;
    }

    // Captures the real dialog that open shows, then closes it.
    static Shown whileModal(const std::function<void()> &open) {
        Shown shown;
        QTimer::singleShot(0, qApp, [&] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            shown = capture(dialog);
            dialog->reject();
        });
        open();
        return shown;
    }
};

TEST_F(FixedDialogs, ShowOnlyTheCloseButtonAndAskX11ForAToolbarWindow) {
    showAndFocus();
    edit().SetText("text");
    edit().SelectAll(); // Change Case needs a selection
    TQtDialogs real;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    const std::pair<const char *, std::function<Shown()>> cases[] = {
        {"Change Case", [&] { return throughCommand(&TForm1::EditChangeCaseExecute); }},
        {"Go to position", [&] { return throughCommand(&TForm1::SearchGoToPositionExecute); }},
        {"Page setup", [&] { return throughCommand(&TForm1::FilePageSetupExecute); }},
        {"About", [&] { return throughCommand(&TForm1::HelpAboutExecute); }},
        {"message box",
         [&] {
             return whileModal([&] {
                 real.MessageBox(form.get(), QStringLiteral("text"), QStringLiteral("Warning!"),
                                 mb::YesNoCancel | mb::IconQuestion);
             });
         }},
        {"printer setup", [&] { return whileModal([&] { real.PrinterSetupDialog(form.get(), printer); }); }},
        {"Find", [&] { return modeless(form->FindDialog1); }},
        {"Replace", [&] { return modeless(form->ReplaceDialog1); }},
    };
    for (const auto &[name, open] : cases) {
        SCOPED_TRACE(name);
        // Twice: a form is made once and shown again and again.
        for (int round = 0; round < 2; ++round) {
            const Shown shown = open();
            ASSERT_TRUE(shown.ran);
            EXPECT_EQ(shown.flags & Qt::WindowType_Mask, Qt::Dialog);
            EXPECT_TRUE(shown.flags & Qt::CustomizeWindowHint);
            EXPECT_TRUE(shown.flags & Qt::WindowTitleHint);
            EXPECT_TRUE(shown.flags & Qt::WindowCloseButtonHint);
            EXPECT_FALSE(shown.flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
            EXPECT_FALSE(shown.flags & Qt::WindowContextHelpButtonHint);
            EXPECT_EQ(shown.minimum, shown.maximum);
            // Qt's X11 plugin reads this property for extra window types;
            // 0x8 is its toolbar type.
            EXPECT_EQ(shown.x11Type.toInt(), 0x8);
        }
    }
}

} // namespace
