// Entry point: the program's options, then the application object, the main
// window and its dialogs.

#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "file/FileCommands.h"
#include "file/NativeName.h"
#include "platform/ProgramIcon.h"
#include "platform/ProgramOptions.h"
#include "platform/QtApplication.h"
#include "platform/Translations.h"
#include "shell/MainForm.h"

#include <QApplication>
#include <cstdio>
#include <optional>

namespace {

void print(std::FILE *stream, const QString &text) {
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
}

// Lines as they come, in the bytes they were made in (file names as the
// system spells them).
LineSink lineTo(std::FILE *stream) {
    return [stream](const std::string &line) {
        std::fwrite(line.data(), 1, line.size(), stream);
        std::fflush(stream);
    };
}

TConvertRequest convertRequest(const TProgramOptions &options) {
    const auto page = [](const QString &key) { return key.isEmpty() ? nullptr : FindFileCodePage(key.toStdString()); };
    return {options.files, page(options.convertTo), page(options.encoding), options.repair, options.output};
}

// Answers the options that need no window (help, version, the code pages,
// a mistake) in the system's language; the exit code when one of them was
// given.
std::optional<int> answerWithoutWindow(const QStringList &arguments, char *program) {
    int argc = 1;
    char *argv[] = {program, nullptr};
    QCoreApplication core(argc, argv);
    TTranslations translations;
    const TProgramOptions options = ParseProgramOptions(arguments);
    switch (options.action) {
    case TProgramOptions::Action::Run:
        return std::nullopt;
    case TProgramOptions::Action::Help:
        print(stdout, ProgramHelpText());
        return 0;
    case TProgramOptions::Action::Version:
        print(stdout, ProgramVersionText());
        return 0;
    case TProgramOptions::Action::ListEncodings:
        print(stdout, EncodingListText());
        return 0;
    case TProgramOptions::Action::Detect:
        return DetectFiles(options.files, lineTo(stdout), lineTo(stderr));
    case TProgramOptions::Action::ConvertTo:
        return ConvertFiles(convertRequest(options), lineTo(stdout), lineTo(stderr), TerminalProgress());
    case TProgramOptions::Action::Error:
        print(stderr, QStringLiteral("quillery: ") + options.error + QLatin1Char('\n') + ProgramUsageLine() +
                          QLatin1Char('\n'));
        return 2;
    }
    return 2;
}

} // namespace

int main(int argc, char **argv) {
    // Names reach the program as the file system spells them.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << NameFromNative(QByteArray(argv[i]));
    if (const std::optional<int> code = answerWithoutWindow(arguments, argv[0]))
        return *code;

    // Qt takes its own options (-reverse, -stylesheet, ...) from the
    // arguments it is given: it gets the program's path alone.
    int qtArgc = 1;
    char *qtArgv[] = {argv[0], nullptr};
    TQtApplication app(qtArgc, qtArgv);
    app.setWindowIcon(ProgramIcon());
    // Qt's dialogs and the program's stand-ins speak the system's language;
    // the language file chosen in the program is applied over them.
    TTranslations translations;

    TQtDialogs dialogs;
    TApplication application(dialogs);
    application.Title = QStringLiteral("Quillery");

    TForm1 form(application, {QCoreApplication::applicationDirPath() + QLatin1Char('/'), arguments});
    form.CreateDialogs();
    app.OnOutOfMemory = [&form] { form.OutOfMemory(); };
    form.show();
    const int code = app.exec();
    app.OnOutOfMemory = nullptr;
    return code;
}
