// Entry point: the application object, the main window and its dialogs.

#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/ProgramIcon.h"
#include "platform/Translations.h"
#include "shell/MainForm.h"

#include <QApplication>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    app.setWindowIcon(ProgramIcon());
    // Qt's dialogs and the program's stand-ins speak the system's language;
    // the language file chosen in the program is applied over them.
    TTranslations translations;

    TQtDialogs dialogs;
    TApplication application(dialogs);
    application.Title = QStringLiteral("Quillery");

    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    TForm1 form(application, {QCoreApplication::applicationDirPath() + QLatin1Char('/'), arguments});
    form.CreateDialogs();
    form.show();
    return app.exec();
}
