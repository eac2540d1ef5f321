/*
 * Feeds argument lists to ParseProgramOptions and compares the TProgramOptions it returns, mostly
 * from tables run in a loop. Each list carries the program's path or name first, as argv does, and
 * each row is traced with its arguments joined by "|", so a failure names the row. Accepted rows
 * check the action and the fields it fills; refused rows check for Action::Error together with a
 * message. The last tests tie the parser to its neighbours: the raw command-line rule has to give
 * the same document, and the help and the encoding list have to name what the parser takes.
 */
#include "platform/CommandLine.h"
#include "platform/ProgramOptions.h"

#include <gtest/gtest.h>

namespace {

using Action = TProgramOptions::Action;

struct Case {
    QStringList arguments; // after the program's path
    Action action;
    QString document;
    int line = 0, column = 0;
    // The name expected back is the program's own lower-case one, not the one typed: "DOS" comes
    // out as "cp866" and "cp1251" as "windows-1251".
    QString encoding = {};
};

TEST(ProgramOptions, ParsesOptionsPositionsAndTheDocument) {
    // A line number too large for int but still within 64 bits is clamped: "+99999999999999" gives
    // 2147483647. Twenty digits no longer fit 64 bits and are refused, as the table of the next
    // test shows.
    const Case cases[] = {
        {{}, Action::Run, ""},
        {{"a.txt"}, Action::Run, "a.txt"},
        {{"-h"}, Action::Help, ""},
        {{"--help", "a.txt"}, Action::Help, ""},
        {{"-v"}, Action::Version, ""},
        {{"--version"}, Action::Version, ""},
        {{"--list-encodings"}, Action::ListEncodings, ""},
        // "--" ends the options: any name after it is a document.
        {{"--", "--help"}, Action::Run, "--help"},
        {{"--", "+5"}, Action::Run, "+5"},
        {{"--", "-reverse"}, Action::Run, "-reverse"},
        {{"+120:5", "file"}, Action::Run, "file", 120, 5},
        {{"file", "+7"}, Action::Run, "file", 7, 0},
        {{"--line", "3", "--column", "4", "f"}, Action::Run, "f", 3, 4},
        {{"f", "--line=9"}, Action::Run, "f", 9, 0},
        {{"+99999999999999", "f"}, Action::Run, "f", 2147483647, 0},
        {{"--encoding", "KOI8-R", "f"}, Action::Run, "f", 0, 0, "koi8-r"},
        {{"--encoding=DOS", "f"}, Action::Run, "f", 0, 0, "cp866"},
        {{"--encoding", "cp1251", "f"}, Action::Run, "f", 0, 0, "windows-1251"},
        {{"--encoding", "Utf-8", "f"}, Action::Run, "f", 0, 0, "utf-8"},
        {{"--encoding", "IBM855", "f"}, Action::Run, "f", 0, 0, "ibm855"},
        {{"--encoding", "mac-cyrillic", "f"}, Action::Run, "f", 0, 0, "mac-cyrillic"},
        // Names reach the file system as given.
        {{" lead.txt"}, Action::Run, " lead.txt"},
        {{"trail.txt "}, Action::Run, "trail.txt "},
        {{"\"quoted\".txt"}, Action::Run, "\"quoted\".txt"},
        // Several names are one path with blanks, as the raw command line
        // always took them.
        {{"my", "notes.txt"}, Action::Run, "my notes.txt"},
        {{"+2", "my", "notes.txt"}, Action::Run, "my notes.txt", 2, 0},
        // Only a position's shape is a position: other names that begin
        // with "+" are names.
        {{"+5.txt"}, Action::Run, "+5.txt"},
        {{"+notes"}, Action::Run, "+notes"},
    };
    for (const Case &c : cases) {
        // The path is put in front because the parser gets the whole list; the expected documents
        // show that it must not become part of the name.
        const QStringList arguments = QStringList{QStringLiteral("/usr/bin/quillery")} + c.arguments;
        SCOPED_TRACE(arguments.join(QLatin1Char('|')).toStdString());
        const TProgramOptions options = ParseProgramOptions(arguments);
        // If a row is refused by mistake, the parser's own message is printed with the failure.
        EXPECT_EQ(options.action, c.action) << options.error.toStdString();
        EXPECT_EQ(options.document, c.document);
        EXPECT_EQ(options.line, c.line);
        EXPECT_EQ(options.column, c.column);
        EXPECT_EQ(options.encoding, c.encoding);
    }
}

// Qt's own options are not the program's: they are refused, never applied.
TEST(ProgramOptions, UnknownOptionsAreErrorsWithAMessage) {
    // The rows cover a missing value (a final "--line"), a value of the wrong kind ("x", "-3") and
    // an empty encoding name, which is an error and not a request for the default.
    const QStringList wrong[] = {
        {"-reverse"}, {"-stylesheet=x.qss"}, {"--bogus", "f"}, {"--line", "x", "f"},
        {"--column", "-3", "f"}, {"--line"}, {"--encoding", "latin1", "f"}, {"--encoding", "", "f"},
        {"--encoding", "utf-8-bom", "f"},
        // A position that does not fit is refused as --line refuses it, not
        // taken for part of the document's name.
        {"+-1", "m.txt"}, {"+5:99999999999999999999", "m.txt"}, {"+99999999999999999999", "m.txt"},
        {"+5:-2", "m.txt"}, {"+:3", "m.txt"}, {"+5:", "m.txt"}, {"m.txt", "+-1"},
    };
    for (const QStringList &arguments : wrong) {
        SCOPED_TRACE(arguments.join(QLatin1Char('|')).toStdString());
        const TProgramOptions options = ParseProgramOptions(QStringList{QStringLiteral("quillery")} + arguments);
        EXPECT_EQ(options.action, Action::Error);
        EXPECT_FALSE(options.error.isEmpty());
        // A row such as {"+-1", "m.txt"} holds a usable name, yet none may be returned beside an
        // error.
        EXPECT_TRUE(options.document.isEmpty());
    }
}

// --detect and --convert-to take every name as a file of its own, exactly as
// given, and refuse what does not go with them.
TEST(ProgramOptions, FileCommandsTakeTheirFilesAndRefuseWhatDoesNotFit) {
    // "my" and "notes.txt" stay two files here, while a plain run would join them. The "--" itself
    // is dropped, and after it "-odd" and "+5" are file names, not an option and a position.
    const TProgramOptions detect =
        ParseProgramOptions({"quillery", "--detect", "my", "notes.txt", "--", "-odd", "+5"});
    EXPECT_EQ(detect.action, Action::Detect) << detect.error.toStdString();
    EXPECT_EQ(detect.files, (QStringList{"my", "notes.txt", "-odd", "+5"}));
    EXPECT_TRUE(detect.document.isEmpty());

    // The two encodings land in separate fields and both are normalised: "UTF-8" to "utf-8", "dos"
    // to "cp866".
    const TProgramOptions convert = ParseProgramOptions(
        {"quillery", "--convert-to", "UTF-8", "--repair", "--encoding", "dos", "--output", "out", "a", "b"});
    EXPECT_EQ(convert.action, Action::ConvertTo) << convert.error.toStdString();
    EXPECT_EQ(convert.convertTo, "utf-8");
    EXPECT_EQ(convert.encoding, "cp866");
    EXPECT_TRUE(convert.repair);
    EXPECT_EQ(convert.output, "out");
    EXPECT_FALSE(convert.inPlace);
    EXPECT_EQ(convert.files, (QStringList{"a", "b"}));

    // The "=" form of the option works too, and repair stays off unless it is asked for.
    const TProgramOptions inPlace = ParseProgramOptions({"quillery", "--convert-to=koi8-r", "--in-place", "a"});
    EXPECT_EQ(inPlace.action, Action::ConvertTo) << inPlace.error.toStdString();
    EXPECT_TRUE(inPlace.inPlace);
    EXPECT_FALSE(inPlace.repair);

    // A conversion needs exactly one of --output and --in-place, at least one file, and a
    // directory name that is not empty.
    const QStringList wrong[] = {
        {"--detect"},                                         // no file
        {"--detect", "--convert-to", "utf-8", "--in-place", "a"}, // both
        {"--detect", "--encoding", "koi8-r", "a"},
        {"--detect", "--line", "3", "a"},
        {"--repair", "a"},                                     // only with --convert-to
        {"--in-place", "a"},
        {"--output", "d", "a"},
        {"--convert-to", "utf-8", "a"},                        // neither --output nor --in-place
        {"--convert-to", "utf-8", "--output", "d", "--in-place", "a"}, // both
        {"--convert-to", "latin1", "--in-place", "a"},
        {"--convert-to", "utf-8", "--in-place"},
        {"--convert-to", "utf-8", "--output", "", "a"},
    };
    for (const QStringList &arguments : wrong) {
        SCOPED_TRACE(arguments.join(QLatin1Char('|')).toStdString());
        const TProgramOptions options = ParseProgramOptions(QStringList{QStringLiteral("quillery")} + arguments);
        EXPECT_EQ(options.action, Action::Error);
        EXPECT_FALSE(options.error.isEmpty());
    }
}

// For ordinary names the options and the raw command-line rule agree on the
// document.
TEST(ProgramOptions, AgreesWithTheRawCommandLineRule) {
    // No row holds an option, a position or a quote, so both rules see nothing but names. The tab
    // has to survive inside its name.
    const QStringList cases[] = {
        {"a.txt"}, {"/tmp/my notes.txt"}, {"my", "notes.txt"}, {"Документ.txt"}, {"a", "b", "c.txt"},
        {"x\ty.txt"},
    };
    for (const QStringList &names : cases) {
        const QStringList arguments = QStringList{QStringLiteral("/usr/bin/quillery")} + names;
        SCOPED_TRACE(arguments.join(QLatin1Char('|')).toStdString());
        // One side parses the list directly; the other turns it into a raw line and takes the
        // document back out, so both must leave out the program's path.
        EXPECT_EQ(ParseProgramOptions(arguments).document, CommandLineDocument(RawCommandLine(arguments)));
    }
}

// The help is searched for substrings, so the long example has to appear in it word for word.
TEST(ProgramOptions, HelpNamesEveryOptionAndVersionTheProgram) {
    const QString help = ProgramHelpText();
    for (const char *option : {"--help", "--version", "--line", "--column", "--encoding", "--list-encodings", "+LINE",
                               "--detect", "--convert-to", "--repair", "--output", "--in-place",
                               "quillery --convert-to utf-8 --repair --output converted old/*.txt"})
        EXPECT_TRUE(help.contains(QLatin1String(option))) << option;
    // Checked on its own, because an empty version would still satisfy the comparison that
    // follows.
    EXPECT_FALSE(ProgramVersion().isEmpty());
    EXPECT_EQ(ProgramVersionText(), QStringLiteral("Quillery ") + ProgramVersion() + QLatin1Char('\n'));
    // Every name --encoding takes is listed.
    const QString list = EncodingListText();
    // The loop runs over the program's own table, so a newly added name is covered without a
    // change here.
    for (const TEncodingName &page : EncodingNames())
        for (const QString &name : page.names)
            EXPECT_TRUE(list.contains(name)) << name.toStdString();
}

} // namespace
