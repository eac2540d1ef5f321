// The Russian translation of the texts the program passes through tr(): each
// one is translated, keeps the source's placeholders and accelerator, and
// the file holds nothing left over from texts the program no longer has.
// lupdate lists what the sources say today; without it that part is skipped.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

// Parses Qt Linguist XML into a flat list of messages and holds each one against its source text.
// readTs() feeds three tests: one checks the shipped Russian file as it stands, one runs the
// helpers on a small made-up file to show that they notice faults, and one lets lupdate merge the
// strings of the sources into a temporary copy and looks for marked entries. placeholders() and
// accelerators() reduce a text to what has to survive translation, so wording plays no part in the
// comparison. The tests share nothing but the two path constants.
const QString SourceDir = QStringLiteral(QUILLERY_SOURCE_DIR);
const QString RussianTs = SourceDir + QStringLiteral("/resources/translations/quillery_ru.ts");

// forms stays empty when the message has no translation element, and holds one empty string when
// that element is there but blank, so the tests can tell the two apart.
struct TsMessage {
    QString context, source;
    QString type;        // the translation's type attribute: empty when finished
    QStringList forms;   // the translation, or each plural form
};

std::string describe(const TsMessage &m) { return (m.context + QStringLiteral(": \"") + m.source + '"').toStdString(); }

// A file that cannot be opened or parsed is recorded as a failure of the running test, but the
// messages collected so far still come back. Callers that index the list therefore check its size
// first.
QList<TsMessage> readTs(const QString &path) {
    QList<TsMessage> messages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << path.toStdString();
        return messages;
    }
    QXmlStreamReader xml(&file);
    QString context;
    TsMessage message;
    while (!xml.atEnd()) {
        xml.readNext();
        // The message is stored at its end tag, when its children have been read, so their order
        // does not matter.
        if (xml.isEndElement() && xml.name() == QLatin1String("message"))
            messages.append(message);
        if (!xml.isStartElement())
            continue;
        const auto name = xml.name();
        if (name == QLatin1String("name")) {
            // The context name comes before its messages in the file and is copied into each of
            // them until the next name element.
            context = xml.readElementText();
        } else if (name == QLatin1String("message")) {
            // Starting afresh matters most for forms, which is appended to: without this a message
            // would inherit the plural forms of the one before.
            message = TsMessage{context, {}, {}, {}};
        } else if (name == QLatin1String("source")) {
            message.source = xml.readElementText();
        } else if (name == QLatin1String("translation")) {
            // The attribute has to be taken before the loop below moves the reader off the start
            // tag. A missing attribute gives an empty string.
            message.type = xml.attributes().value(QLatin1String("type")).toString();
            QString text;
            // readElementText() would raise an error on the nested numerusform elements, so the
            // content is walked by hand up to the closing tag. atEnd() also turns true on a parse
            // error, which keeps a cut-off file from looping forever.
            while (!xml.atEnd() && !(xml.readNext() == QXmlStreamReader::EndElement &&
                                     xml.name() == QLatin1String("translation"))) {
                if (xml.isStartElement() && xml.name() == QLatin1String("numerusform"))
                    message.forms << xml.readElementText();
                else if (xml.isCharacters())
                    text += xml.text();
            }
            // In a plural entry text holds just the line breaks and indentation between the forms,
            // so it is dropped.
            if (message.forms.isEmpty())
                message.forms << text;
        } else if (name != QLatin1String("TS") && name != QLatin1String("context")) {
            // TS and context are stepped into instead, because skipping them would skip the
            // messages inside.
            xml.skipCurrentElement(); // location, comment
        }
    }
    // A parse error ends the loop just as the end of the file does; this check tells them apart.
    EXPECT_FALSE(xml.hasError()) << path.toStdString() << ": " << xml.errorString().toStdString();
    return messages;
}

// The placeholders %1..%99 a text uses.
QSet<QString> placeholders(const QString &text) {
    // The optional L is matched but not captured, so %L3 and %3 both count as "3".
    static const QRegularExpression number(QStringLiteral("%L?(\\d{1,2})"));
    // A set, because a translation may reorder or repeat placeholders without being wrong.
    QSet<QString> found;
    for (const auto &match : number.globalMatch(text))
        found.insert(match.captured(1));
    return found;
}

// How many accelerator marks a text has ("&&" is a plain ampersand).
int accelerators(const QString &text) {
    int count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        // Stepping over the second ampersand keeps a pair from being counted. In "Save && &close"
        // the pair at 5 and 6 is passed over and the mark at 8 gives 1.
        if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&'))
            ++i;
        else
            ++count;
    }
    return count;
}

TEST(RussianTranslation, EveryEntryIsFinishedAndKeepsPlaceholdersAndAccelerator) {
    const QList<TsMessage> messages = readTs(RussianTs);
    // An empty list would pass the loop below with nothing checked.
    ASSERT_GT(messages.size(), 50);
    for (const TsMessage &m : messages) {
        SCOPED_TRACE(describe(m));
        EXPECT_TRUE(m.type.isEmpty()) << "translation type \"" << m.type.toStdString() << '"';
        ASSERT_FALSE(m.forms.isEmpty());
        // Each plural form is shown on its own, so each one needs the placeholders of the source.
        for (const QString &form : m.forms) {
            EXPECT_FALSE(form.trimmed().isEmpty()) << "empty translation";
            EXPECT_EQ(placeholders(form), placeholders(m.source)) << form.toStdString();
            // One accelerator where the source has one, none where it has none.
            EXPECT_EQ(accelerators(form), std::min(accelerators(m.source), 1)) << form.toStdString();
        }
    }
}

TEST(RussianTranslation, TheChecksCatchAFaultyEntry) {
    EXPECT_EQ(placeholders(QStringLiteral("%1 of %2, %1 again, %L3")),
              (QSet<QString>{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    // The Russian text has no placeholder, so an empty set is compared with {1}.
    EXPECT_NE(placeholders(QStringLiteral("Файл изменён")), placeholders(QStringLiteral("%1 was changed")));
    EXPECT_EQ(accelerators(QStringLiteral("&Restore")), 1);
    EXPECT_EQ(accelerators(QStringLiteral("Save && &close")), 1);
    EXPECT_EQ(accelerators(QStringLiteral("Drag && drop")), 0);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("faulty.ts"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"(<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>Owner</name>
    <message>
        <location filename="a.cpp" line="1"/>
        <source>&amp;Keep %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%1 bytes</source>
        <comment>size</comment>
        <translation>
            <numerusform>%1 байт</numerusform>
            <numerusform>%1 байта</numerusform>
            <numerusform>байт</numerusform>
        </translation>
    </message>
</context>
</TS>
)");
    // readTs() opens the path through its own QFile, so the buffered text has to reach the disk
    // first.
    file.close();
    const QList<TsMessage> messages = readTs(path);
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0].context, QStringLiteral("Owner"));
    EXPECT_EQ(messages[0].source, QStringLiteral("&Keep %1"));
    EXPECT_EQ(messages[0].type, QStringLiteral("unfinished"));
    EXPECT_EQ(messages[1].source, QStringLiteral("%1 bytes"));
    EXPECT_TRUE(messages[1].type.isEmpty());
    // Exactly three: the whitespace around the forms has not become a form of its own.
    ASSERT_EQ(messages[1].forms.size(), 3);
    EXPECT_NE(placeholders(messages[1].forms[2]), placeholders(messages[1].source));
}

// lupdate run over the sources into a copy of the translation: whatever it
// adds unfinished is a text the program shows in English under Russian.
TEST(RussianTranslation, EveryTrTextOfTheSourcesIsTranslated) {
    const QString lupdate = QStringLiteral(QUILLERY_LUPDATE);
    if (lupdate.isEmpty() || !QFileInfo(lupdate).isExecutable())
        GTEST_SKIP() << "lupdate is not installed (Debian package qt6-l10n-tools)";

    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("quillery_ru.ts"));
    // lupdate rewrites the file named after -ts, so it gets a copy and the source tree stays
    // untouched.
    ASSERT_TRUE(QFile::copy(RussianTs, copy));
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(lupdate, {QStringLiteral("-no-obsolete"), QStringLiteral("-locations"), QStringLiteral("none"),
                            SourceDir + QStringLiteral("/src"), QStringLiteral("-ts"), copy});
    ASSERT_TRUE(process.waitForFinished(60000)) << process.errorString().toStdString();
    const QString output = QString::fromLocal8Bit(process.readAll());
    // The exit code means something only after a normal exit, so a crash is ruled out first.
    ASSERT_EQ(process.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(process.exitCode(), 0) << output.toStdString();

    // A tr() lupdate cannot place (no context, a text that is no literal)
    // never reaches the translation at all.
    for (const QString &line : output.split(QLatin1Char('\n')))
        if (line.startsWith(SourceDir + QStringLiteral("/src/")))
            ADD_FAILURE() << "lupdate: " << line.toStdString();

    const QList<TsMessage> messages = readTs(copy);
    // Both texts looked up below may be in the copy from the start, but -no-obsolete makes lupdate
    // drop entries it did not meet in the sources. Finding them therefore shows that the scan
    // worked.
    const auto has = [&](const char *context, const char *source) {
        return std::any_of(messages.begin(), messages.end(), [&](const TsMessage &m) {
            return m.context == QLatin1String(context) && m.source == QLatin1String(source);
        });
    };
    // The scan reached the sources.
    EXPECT_TRUE(has("StatusText", "%1 bytes"));
    EXPECT_TRUE(has("TDocumentRecovery", "&Restore"));
    for (const TsMessage &m : messages)
        EXPECT_TRUE(m.type.isEmpty()) << describe(m) << " has no Russian translation (translation type \""
                                      << m.type.toStdString() << "\")";
}

} // namespace
