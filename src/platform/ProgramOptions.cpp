#include "platform/ProgramOptions.h"

#include "platform/CommandLine.h"
#include "codepage/FileCodePage.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>
#include <limits>

namespace {

// The texts' translation context.
struct ProgramOptions {
    Q_DECLARE_TR_FUNCTIONS(ProgramOptions)
};

// The options, made afresh for each parse so that their descriptions follow
// the translations installed at that moment.
struct Parser {
    QCommandLineParser parser;
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}, ProgramOptions::tr("Show this help and exit.")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")}, ProgramOptions::tr("Show the version and exit.")};
    QCommandLineOption line{QStringLiteral("line"), ProgramOptions::tr("Put the caret on line <n> after opening."), ProgramOptions::tr("n")};
    QCommandLineOption column{QStringLiteral("column"), ProgramOptions::tr("Put the caret in column <n> after opening."), ProgramOptions::tr("n")};
    QCommandLineOption encoding{QStringLiteral("encoding"),
                                ProgramOptions::tr("Read the document in code page <name> (see --list-encodings)."), ProgramOptions::tr("name")};
    QCommandLineOption listEncodings{QStringLiteral("list-encodings"), ProgramOptions::tr("List the code page names and exit.")};
    QCommandLineOption detect{QStringLiteral("detect"),
                              ProgramOptions::tr("Print for each file the code page the editor would read it in, and why; no window.")};
    QCommandLineOption convertTo{QStringLiteral("convert-to"),
                                 ProgramOptions::tr("Write each file in code page <name>, read as the editor would read it; no window."),
                                 ProgramOptions::tr("name")};
    QCommandLineOption repair{QStringLiteral("repair"), ProgramOptions::tr("With --convert-to: repair garbled text first.")};
    QCommandLineOption output{QStringLiteral("output"), ProgramOptions::tr("With --convert-to: write the files into folder <dir>, under their names."),
                              ProgramOptions::tr("dir")};
    QCommandLineOption inPlace{QStringLiteral("in-place"), ProgramOptions::tr("With --convert-to: write each file over itself, safely.")};

    Parser() {
        parser.setApplicationDescription(ProgramOptions::tr("Quillery, a plain-text editor for Cyrillic text."));
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
        parser.addOptions({help, version, line, column, encoding, listEncodings, detect, convertTo, repair, output, inPlace});
        parser.addPositionalArgument(QStringLiteral("+LINE[:COLUMN]"), ProgramOptions::tr("Put the caret on that line (and column) after opening."),
                                     QStringLiteral("[+LINE[:COLUMN]]"));
        parser.addPositionalArgument(ProgramOptions::tr("document"), ProgramOptions::tr("The file to open; after \"--\" any name is a file."),
                                     QStringLiteral("[--] [document]"));
    }
};

// A 1-based number as an option value: digits only. Values too large for an
// int are taken as the largest, which the caret's clamping then brings in.
bool parseNumber(const QString &text, int &value) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,18}$"));
    if (!digits.match(text).hasMatch())
        return false;
    value = int(std::min<qlonglong>(text.toLongLong(), std::numeric_limits<int>::max()));
    return true;
}

// The first name of the code page that name is one of; empty when none.
QString encodingKey(const QString &name) {
    for (const TEncodingName &page : EncodingNames())
        if (page.names.contains(name, Qt::CaseInsensitive))
            return page.names.front();
    return QString();
}

TProgramOptions failure(const QString &message) {
    TProgramOptions options;
    options.action = TProgramOptions::Action::Error;
    options.error = message;
    return options;
}

} // namespace

TProgramOptions ParseProgramOptions(const QStringList &arguments) {
    // What follows "--" never reaches the parser: Qt's parser would still
    // read "-5" there as a value-less option in some modes.
    const qsizetype end = arguments.indexOf(QStringLiteral("--"), 1);
    const QStringList optionPart = end < 0 ? arguments : arguments.mid(0, end);
    const QStringList afterEnd = end < 0 ? QStringList() : arguments.mid(end + 1);

    Parser p;
    if (!p.parser.parse(optionPart.isEmpty() ? QStringList{QStringLiteral("quillery")} : optionPart))
        return failure(p.parser.errorText());

    TProgramOptions options;
    if (p.parser.isSet(p.help))
        options.action = TProgramOptions::Action::Help;
    else if (p.parser.isSet(p.version))
        options.action = TProgramOptions::Action::Version;
    else if (p.parser.isSet(p.listEncodings))
        options.action = TProgramOptions::Action::ListEncodings;
    if (options.action != TProgramOptions::Action::Run)
        return options;
    if (p.parser.isSet(p.detect) && p.parser.isSet(p.convertTo))
        return failure(ProgramOptions::tr("--detect and --convert-to cannot be given together"));
    const bool converting = p.parser.isSet(p.convertTo);
    if (!converting) {
        for (const QCommandLineOption *only : {&p.repair, &p.output, &p.inPlace})
            if (p.parser.isSet(*only))
                return failure(ProgramOptions::tr("--%1 goes with --convert-to").arg(only->names().front()));
    }

    if (p.parser.isSet(p.line) && !parseNumber(p.parser.value(p.line), options.line))
        return failure(ProgramOptions::tr("Invalid line number: %1").arg(p.parser.value(p.line)));
    if (p.parser.isSet(p.column) && !parseNumber(p.parser.value(p.column), options.column))
        return failure(ProgramOptions::tr("Invalid column number: %1").arg(p.parser.value(p.column)));
    if (p.parser.isSet(p.encoding)) {
        options.encoding = encodingKey(p.parser.value(p.encoding));
        if (options.encoding.isEmpty())
            return failure(ProgramOptions::tr("Unknown code page: %1 (quillery --list-encodings lists them)")
                               .arg(p.parser.value(p.encoding)));
    }

    if (p.parser.isSet(p.detect) || converting) {
        if (p.parser.isSet(p.line) || p.parser.isSet(p.column))
            return failure(ProgramOptions::tr("--line and --column open a document; they do not go with --%1")
                               .arg(converting ? QStringLiteral("convert-to") : QStringLiteral("detect")));
        options.files = p.parser.positionalArguments() + afterEnd;
        if (options.files.isEmpty())
            return failure(ProgramOptions::tr("No file named"));
        if (!converting) {
            if (!options.encoding.isEmpty())
                return failure(ProgramOptions::tr("--encoding does not go with --detect"));
            options.action = TProgramOptions::Action::Detect;
            return options;
        }
        options.action = TProgramOptions::Action::ConvertTo;
        options.convertTo = encodingKey(p.parser.value(p.convertTo));
        if (options.convertTo.isEmpty())
            return failure(ProgramOptions::tr("Unknown code page: %1 (quillery --list-encodings lists them)")
                               .arg(p.parser.value(p.convertTo)));
        options.repair = p.parser.isSet(p.repair);
        options.inPlace = p.parser.isSet(p.inPlace);
        options.output = p.parser.value(p.output);
        if (options.inPlace == p.parser.isSet(p.output))
            return failure(ProgramOptions::tr("--convert-to needs one of --output DIR and --in-place"));
        if (p.parser.isSet(p.output) && options.output.isEmpty())
            return failure(ProgramOptions::tr("--output needs a folder"));
        return options;
    }

    // +LINE[:COLUMN] before "--"; the rest names the document.
    static const QRegularExpression position(QStringLiteral("^\\+([0-9]{1,18})(?::([0-9]{1,18}))?$"));
    // What has a position's shape (signs, digits and a colon after the "+")
    // is one, or refused: never part of a name.
    static const QRegularExpression positionShape(QStringLiteral("^\\+[-0-9]*(?::[-0-9]*)?$"));
    QStringList names;
    for (const QString &argument : p.parser.positionalArguments()) {
        const QRegularExpressionMatch m = position.match(argument);
        if (!m.hasMatch() && positionShape.match(argument).hasMatch())
            return failure(ProgramOptions::tr("Invalid position: %1").arg(argument));
        if (m.hasMatch()) {
            parseNumber(m.captured(1), options.line);
            if (m.hasCaptured(2))
                parseNumber(m.captured(2), options.column);
        } else {
            names << argument;
        }
    }
    names << afterEnd;

    if (names.size() == 1)
        options.document = names.front();
    else if (names.size() > 1) // a path with blanks given without quotes
        options.document = CommandLineDocument(RawCommandLine(QStringList{arguments.value(0)} + names));
    return options;
}

const QList<TEncodingName> &EncodingNames() {
    // The document code pages by their keys, with the other name people
    // type for some of them. UTF-8 is one choice: a byte-order mark is kept
    // as the file has it.
    static const QList<TEncodingName> pages = [] {
        QList<TEncodingName> list;
        for (const TFileCodePage *page : FileCodePages()) {
            if (page->byteOrderMark)
                continue;
            TEncodingName entry{{QString::fromLatin1(page->key.data(), qsizetype(page->key.size()))},
                                QString::fromUtf8(page->name.data(), qsizetype(page->name.size()))};
            if (!page->alias.empty())
                entry.names << QString::fromLatin1(page->alias.data(), qsizetype(page->alias.size()));
            list << entry;
        }
        return list;
    }();
    return pages;
}

QString EncodingListText() {
    QString text;
    for (const TEncodingName &page : EncodingNames())
        text += page.names.join(QStringLiteral(", ")).leftJustified(24) + page.title + QLatin1Char('\n');
    return text;
}

QString ProgramHelpText() {
    Parser p;
    return p.parser.helpText() + QLatin1Char('\n') +
           ProgramOptions::tr("Examples:\n"
                              "  quillery --detect *.txt\n"
                              "      one line a file: its name, the code page it would open in, and why\n"
                              "  quillery --convert-to utf-8 --repair --output converted old/*.txt\n"
                              "      every file of the folder old, repaired where garbled, in UTF-8 into converted\n"
                              "  quillery --convert-to koi8-r --in-place letter.txt\n");
}

QString ProgramVersion() { return QStringLiteral(QUILLERY_VERSION); }

QString ProgramVersionText() { return QStringLiteral("Quillery ") + ProgramVersion() + QLatin1Char('\n'); }

QString ProgramUsageLine() {
    return ProgramOptions::tr("Usage: quillery [options] [+LINE[:COLUMN]] [--] [document], quillery --detect FILE..., "
                              "quillery --convert-to NAME [--repair] [--encoding NAME] (--output DIR | --in-place) FILE...; "
                              "quillery --help lists the options.");
}
