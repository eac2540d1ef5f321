// Entry point: the application object, the main window and its dialogs.

#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "shell/Main.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/quillery-%1.png").arg(size));
    app.setWindowIcon(icon);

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
