// A document's bytes: loaded from a file and saved again (as the editor's
// control does, through SafeSave with the buffer's two halves) they come
// back unchanged, whatever breaks they mix, and the model's lines,
// positions, line index and mixed-break flag agree with a plain reference
// that splits the bytes itself. Then a few edits chosen by the input (typed
// breaks take the style of the first break; an edit may bring a CR and an
// LF together), each checked the same way; undoing them all gives back the
// text as loaded, saved byte for byte again.
//
// Input: the first byte says how many of the input's bytes (x 4) drive
// edits; those come from the end of the input, the document from the rest.

#include "file/SafeSave.h"
#include "file/DocumentFile.h"
#include "text/TextDocument.h"

#include <QFile>
#include "FuzzFolder.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void check(bool ok) {
    if (!ok)
        std::abort();
}

LineBreak firstStyle(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n')
            return LineBreak::Lf;
        if (bytes[i] == '\r')
            return i + 1 < bytes.size() && bytes[i + 1] == '\n' ? LineBreak::CrLf : LineBreak::Cr;
    }
    return LineBreak::CrLf;
}

// Every break (CR LF, CR, LF) written in one style.
std::string withBreaks(std::string_view bytes, LineBreak style) {
    const std::string_view brk = style == LineBreak::CrLf ? "\r\n" : style == LineBreak::Lf ? "\n" : "\r";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' || bytes[i] == '\n') {
            if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
            out += brk;
        } else {
            out += bytes[i];
        }
    }
    return out;
}

struct Line {
    int start;
    int length;
};

// The lines of a text: a line ends at an LF, at a CR LF, and at a CR that
// no LF follows.
std::vector<Line> linesOf(std::string_view text) {
    std::vector<Line> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        const std::size_t n = text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
        lines.push_back({int(start), int(i - start)});
        i += n - 1;
        start = i + 1;
    }
    lines.push_back({int(start), int(text.size() - start)});
    return lines;
}

// Whether the breaks are of more than one style.
bool mixed(std::string_view text) {
    bool seen[3] = {};
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            seen[0] = true, ++i;
        else if (text[i] == '\n')
            seen[1] = true;
        else if (text[i] == '\r')
            seen[2] = true;
    }
    return seen[0] + seen[1] + seen[2] > 1;
}

void saveAndCompare(TextDocument &doc, const QString &path, const std::string &expected) {
    const auto [before, after] = doc.halves();
    SafeSave(path, {before, after});
    QFile saved(path);
    check(saved.open(QIODevice::ReadOnly) && saved.readAll().toStdString() == expected);
}

void compare(TextDocument &doc, const std::string &expected, LineBreak style) {
    check(doc.length() == int(expected.size()));
    check(doc.text() == expected);
    const auto [before, after] = doc.halves();
    check(std::string(before) + std::string(after) == expected);
    check(doc.lineBreak() == style);
    check(doc.mixedLineBreaks() == mixed(expected));
    check(doc.check());

    const std::vector<Line> lines = linesOf(expected);
    check(doc.lineCount() == int(lines.size()));
    for (int i = 0; i < int(lines.size()); ++i) {
        check(doc.lineStart(i) == lines[i].start);
        check(doc.lineLength(i) == lines[i].length);
    }
    check(doc.lineStart(int(lines.size())) == -1);
    check(doc.lineStart(-1) == -1);
    std::size_t line = 0;
    for (int pos = 0; pos <= int(expected.size()); ++pos) {
        while (line + 1 < lines.size() && lines[line + 1].start <= pos)
            ++line;
        check(doc.lineOf(pos) == int(line));
        if (pos < int(expected.size()))
            check(doc.byteAt(pos) == static_cast<unsigned char>(expected[pos]));
        // The caret never stands inside a CR LF: such a position goes to the CR.
        const bool insideCrLf = pos > 0 && pos < int(expected.size()) && expected[pos - 1] == '\r' &&
                                expected[pos] == '\n';
        check(doc.clampPosition(pos) == (insideCrLf ? pos - 1 : pos));
    }
    check(doc.byteAt(int(expected.size())) == -1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::size_t editBytes = std::min<std::size_t>(std::size_t(data[0]) * 4, size - 1);
    const std::string_view input(reinterpret_cast<const char *>(data + 1), size - 1);
    const std::string_view bytes = input.substr(0, input.size() - editBytes);
    const std::string_view edits = input.substr(input.size() - editBytes);

    static FuzzFolder dir;
    const QString path = dir.filePath(QStringLiteral("doc.txt"));
    {
        QFile file(path);
        check(file.open(QIODevice::WriteOnly) && file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size()));
    }
    TextDocument doc;
    loadDocument(doc, FilePath(path), 0);
    const LineBreak style = firstStyle(bytes);
    const std::string loaded(bytes);
    compare(doc, loaded, style);
    saveAndCompare(doc, path, loaded);
    check(!doc.canUndo());
    doc.setModified(false);

    // Edits: position, length removed, bytes inserted (from the edit bytes).
    std::string text = loaded;
    std::size_t e = 0;
    int done = 0;
    while (e + 4 <= edits.size()) {
        const auto b = [&](std::size_t i) { return static_cast<unsigned char>(edits[e + i]); };
        const int length = int(text.size());
        const int pos = doc.clampPosition(length ? (b(0) | b(1) << 8) % (length + 1) : 0);
        const int end = doc.clampPosition(std::min(length, pos + int(b(2) % 16)));
        const std::size_t insertSize = std::min<std::size_t>(b(3) % 8, edits.size() - e - 4);
        const std::string_view inserted = edits.substr(e + 4, insertSize);
        e += 4 + insertSize;

        const std::string converted = withBreaks(inserted, style);
        check(doc.replace(pos, end - pos, inserted) == int(converted.size()));
        text.replace(std::size_t(pos), std::size_t(end - pos), converted);
        ++done;
        compare(doc, text, style);
        if (end > pos || !converted.empty())
            check(doc.modified());
    }
    // Undo everything: the text as loaded.
    int undone = 0;
    while (doc.undo().done)
        ++undone;
    check(undone <= done);
    compare(doc, loaded, style);
    check(!doc.modified());
    saveAndCompare(doc, path, loaded);
    return 0;
}
