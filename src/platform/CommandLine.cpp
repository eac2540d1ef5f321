#include "platform/CommandLine.h"

namespace {

constexpr QChar Quote = QLatin1Char('"');
constexpr QChar Blank = QLatin1Char(' ');

bool isSeparator(QChar c) { return c.unicode() <= 32; }

bool needsQuotes(const QString &argument) {
    if (argument.isEmpty())
        return true;
    for (QChar c : argument)
        if (isSeparator(c))
            return true;
    return false;
}

// Reads one argument starting at i; returns its length without quotes and
// moves i past it.
qsizetype nextArgument(const QString &line, qsizetype &i) {
    const qsizetype n = line.size();
    while (i < n && isSeparator(line[i]))
        ++i;
    qsizetype length = 0;
    while (i < n && !isSeparator(line[i])) {
        if (line[i] == Quote) {
            ++i;
            while (i < n && line[i] != Quote) {
                ++length;
                ++i;
            }
            if (i < n)
                ++i; // the closing quote
        } else {
            ++length;
            ++i;
        }
    }
    return length;
}

} // namespace

QString RawCommandLine(const QStringList &arguments) {
    QStringList parts;
    parts.reserve(arguments.size());
    for (const QString &argument : arguments)
        parts << (needsQuotes(argument) ? Quote + argument + Quote : argument);
    return parts.join(Blank);
}

int ParamCount(const QString &commandLine) {
    qsizetype i = 0;
    nextArgument(commandLine, i); // the program's own path
    int count = 0;
    while (nextArgument(commandLine, i) > 0)
        ++count;
    return count;
}

QString CommandLineDocument(const QString &commandLine) {
    if (ParamCount(commandLine) < 1)
        return QString();
    const qsizetype n = commandLine.size();
    const QChar delimiter = commandLine.startsWith(Quote) ? Quote : Blank;
    // k counts from 1: the program's path ends at k, where the next
    // character is the delimiter or the line ends. A quoted path's own
    // opening quote is never taken for its end.
    qsizetype k = 1;
    while (k < n && commandLine[k] != delimiter)
        ++k;
    QString rest = commandLine.mid(k);
    qsizetype front = 0;
    while (front < rest.size() && (rest[front] == Blank || rest[front] == Quote))
        ++front;
    qsizetype back = rest.size();
    while (back > front && (rest[back - 1] == Blank || rest[back - 1] == Quote))
        --back;
    return rest.mid(front, back - front);
}
