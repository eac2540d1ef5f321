#pragma once
// One subsystem object on a small stage: a bare main window whose central
// widget is the editor control, scripted dialogs and the built-in texts; no
// menus, no actions, no settings file.

#include "lang/UiStrings.h"
#include "platform/Application.h"
#include "editor/RichEditEx.h"
#include "support/ScriptedDialogs.h"

#include <QMainWindow>
#include <gtest/gtest.h>

class OwnerFixture : public ::testing::Test {
protected:
    ScriptedDialogs dialogs;
    TApplication app{dialogs};
    QMainWindow window;
    TRichEditEx *editor = new TRichEditEx(&window);
    TUiStrings strings;

    OwnerFixture() {
        app.Title = QStringLiteral("Quillery");
        window.setCentralWidget(editor);
    }
    ~OwnerFixture() override { editor->SetModified(false); }
};
