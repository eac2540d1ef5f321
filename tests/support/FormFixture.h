#pragma once
// A main window on fresh state for each test: a temporary executable
// directory, scripted dialogs, offscreen.

#include "document/DocumentSession.h"
#include "platform/ActionList.h"
#include "platform/Application.h"
#include "editor/RichEditEx.h"
#include "shell/MainForm.h"
#include "support/QtPrinters.h"
#include "support/ScriptedDialogs.h"
#include "support/StateFolders.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class FormFixture : public ::testing::Test {
protected:
    // Journals and backups of the window go to folders of the test's own.
    StateFolders stateFolders;
    QTemporaryDir exeDir;
    ScriptedDialogs dialogs;
    TApplication app{dialogs};
    std::unique_ptr<TForm1> form;

    QString exePath() const { return exeDir.path() + QLatin1Char('/'); }

    void SetUp() override { create({QStringLiteral("quillery")}); }

    void TearDown() override {
        if (form) {
            // Leave without questions.
            if (form->RichEdit)
                form->RichEdit->SetModified(false);
            form->hide();
            form.reset();
        }
    }

    void create(const QStringList &arguments) {
        app.Title = QStringLiteral("Quillery");
        app.MainForm = nullptr;
        form = std::make_unique<TForm1>(app, TForm1::Startup{exePath(), arguments});
        form->CreateDialogs();
    }

    // Shows the window, makes it active and gives the editor the focus.
    void showAndFocus() {
        form->show();
        form->activateWindow();
        QApplication::setActiveWindow(form.get());
        form->RichEdit->setFocus();
        QCoreApplication::processEvents();
    }

    // Presses and releases a key on the widget that has the focus (or the
    // editor).
    void press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString &text = QString()) {
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : form->RichEdit;
        QKeyEvent down(QEvent::KeyPress, key, mods, text);
        QApplication::sendEvent(target, &down);
        QKeyEvent up(QEvent::KeyRelease, key, mods, text);
        QApplication::sendEvent(target, &up);
    }

    TRichEditEx &edit() { return *form->RichEdit; }
};
