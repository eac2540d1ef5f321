// Every dialog that keeps its size asks for a title bar with the close
// button alone, in the flags and, for the X11 window managers that need it,
// in the window type: the program's modal forms as the commands show them,
// the message and printer setup boxes as the real dialogs show them, and the
// modeless Find and Replace.

#include "support/FormFixture.h"

#include "platform/Dialogs.h"
#include "platform/FixedDialog.h"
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
    void TearDown() override {
        SetFixedDialogWindowManagerSource({});
        FormFixture::TearDown();
    }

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

// The window type each window manager gets, as the bit Qt's X11 plugin
// reads from the window property; 0 leaves the dialog type alone.
struct WindowManagerCase {
    const char *name;
    int x11Type;
};

TEST_F(FixedDialogs, ShowOnlyTheCloseButtonAndAskEachWindowManagerForItsWindowType) {
    showAndFocus();
    edit().SetText("text");
    edit().SelectAll(); // Change Case needs a selection
    TQtDialogs real;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    const std::pair<const char *, std::function<Shown()>> dialogCases[] = {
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
    // In this order the same dialogs go from a type to another, to none and
    // back, as when one window manager replaces another.
    const WindowManagerCase managers[] = {
        {"Openbox", 0x8}, {"KWin", 0x20}, {"Metacity", 0}, {"Openbox", 0x8}, {"", 0},
    };
    QString manager;
    SetFixedDialogWindowManagerSource([&] { return manager; });
    for (const auto &[managerName, x11Type] : managers) {
        manager = QString::fromLatin1(managerName);
        for (const auto &[name, open] : dialogCases) {
            SCOPED_TRACE(std::string(name) + " under '" + managerName + "'");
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
                if (x11Type)
                    EXPECT_EQ(shown.x11Type.toInt(), x11Type);
                else // no extra type at all, not even a stale one
                    EXPECT_FALSE(shown.x11Type.isValid()) << shown.x11Type.toInt();
            }
        }
    }
}

// The rule itself, by the names the window managers publish: Openbox and
// KWin ignore the Motif hints' minimise button; the others follow them, and
// some of them take a toolbar or utility window's title bar or close button.
TEST(FixedDialogWindowType, OnlyTheWindowManagersThatIgnoreTheHintsGetAnotherType) {
    const WindowManagerCase cases[] = {
        {"Openbox", 0x8},  {"openbox", 0x8},  {"KWin", 0x20},   {"KWIN", 0x20},
        {"Metacity", 0},   {"Mutter", 0},     {"GNOME Shell", 0}, {"Xfwm4", 0},
        {"Fluxbox", 0},    {"IceWM 3.3.1 (Linux 6.1.0/x86_64)", 0},
        {"", 0},
    };
    for (const auto &[name, x11Type] : cases)
        EXPECT_EQ(FixedDialogX11WindowType(QString::fromLatin1(name)), x11Type) << name;
}

} // namespace
