#pragma once
// One main window for a whole fuzzing run, made on Qt's offscreen platform
// in a temporary executable directory. No dialog may ever be asked for: a
// target that reaches one has found a fault (a modal dialog would hang the
// real program's start), so asking aborts.

#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "shell/MainForm.h"

#include <QApplication>
#include <QFile>
#include "FuzzFolder.h"

#include <cstdio>
#include <cstdlib>

class NoDialogs : public TDialogs {
public:
    int MessageBox(QWidget *, const QString &text, const QString &, unsigned) override {
        fail("message box", text);
    }
    bool OpenFile(QWidget *, TFileDialogState &) override { fail("open dialog"); }
    bool SaveFile(QWidget *, TFileDialogState &) override { fail("save dialog"); }
    bool ChooseFont(QWidget *, QFont &, QColor &) override { fail("font dialog"); }
    int ShowModal(QDialog *) override { fail("modal form"); }
    bool PrintDialog(QWidget *, QPrinter &, bool, bool &) override { fail("print dialog"); }
    bool PrinterSetupDialog(QWidget *, QPrinter &) override { fail("printer setup"); }
    void PrintPreview(QWidget *, QPrinter &, const std::function<void(QPrinter &)> &) override {
        fail("print preview");
    }

private:
    [[noreturn]] static void fail(const char *what, const QString &text = {}) {
        std::fprintf(stderr, "unexpected %s: %s\n", what, qPrintable(text));
        std::abort();
    }
};

struct FuzzWindow {
    FuzzFolder exeDir;
    NoDialogs dialogs;
    TApplication application{dialogs};
    TForm1 *form = nullptr;

    QString exePath() const { return exeDir.path() + QLatin1Char('/'); }

    static FuzzWindow &get() {
        static FuzzWindow *window = [] {
            qputenv("QT_QPA_PLATFORM", "offscreen");
            static int argc = 1;
            static char name[] = "quillery_fuzz";
            static char *argv[] = {name, nullptr};
            new QApplication(argc, argv);
            auto *w = new FuzzWindow;
            // Recovery journals and backups stay in the run's own folder.
            qputenv("XDG_STATE_HOME", QFile::encodeName(w->exeDir.filePath(QStringLiteral("state"))));
            w->application.Title = QStringLiteral("Quillery");
            w->form = new TForm1(w->application, {w->exePath(), {QStringLiteral("quillery")}});
            w->form->CreateDialogs();
            return w;
        }();
        return *window;
    }
};
