/*
 * Carries out the two command-line jobs: naming the code page of each file, and rewriting files in
 * another page. Detection reads a file whole, has JudgeOpen weigh the bytes and turns the verdict
 * into one tab-separated line. Conversion loads each file into a TextDocument of its own, undoes a
 * garbling when asked, checks the text against the target page and only then writes. A file that
 * ends in an EFileError gets its line on `err` and turns the exit status to 1, and the loop goes
 * on with the next.
 */
#include "file/FileCommands.h"

#include "codepage/Cp1251.h"
#include "codepage/FilePageChoice.h"
#include "codepage/Utf8Sequence.h"
#include "file/CodePageFile.h"
#include "file/FileError.h"
#include "file/FilePath.h"
#include "file/ReadOpen.h"
#include "file/SafeSave.h"
#include "text/TextDocument.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

std::string keyOf(CodePage page) {
    if (page == CodePage::Utf8)
        return "utf-8";
    const TCodePageInfo *row = FindCodePage(page);
    if (!row)
        return "?";
    if (!row->key.empty())
        return std::string(row->key);
    std::string name(row->name);
    // Only A to Z are shifted, by 32, so "Windows-1252" becomes "windows-1252" whatever the
    // locale; digits and hyphens pass unchanged.
    for (char &c : name)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    return name;
}

// "koi8-r read as windows-1251", "utf-8 read as windows-1252, saved as
// utf-8, then read as windows-1251": what happened to the text, by keys.
std::string storyText(const std::vector<TRecodeStep> &steps) {
    const TGarbleStory story = StoryOf(steps);
    std::string text = keyOf(story.original);
    bool first = true;
    for (const TGarbleReading &reading : story.readings) {
        text += first ? " read as " : ", then read as ";
        text += keyOf(reading.readAs);
        // Saving as Windows-1251 is the ordinary case and goes unsaid; another page is named,
        // since the next reading starts from the bytes that saving made.
        if (reading.savedAs != CodePage::Windows1251)
            text += ", saved as " + keyOf(reading.savedAs);
        first = false;
    }
    return text;
}

std::string unfitText(const TFileCodePage &wanted, const TUnfit &unfit) {
    return "not " + PageKeyOf(wanted) + ": " + std::to_string(unfit.count) +
           (unfit.count == 1 ? " character has" : " characters have") + " no place in windows-1251, the first at line " +
           std::to_string(unfit.line + 1) + ", column " + std::to_string(unfit.column + 1);
}

// NotLossless must come with `wanted` set, as it is dereferenced at once. Garbled may come with or
// without it, and with it the line gives both the repair and the reason the wanted page was turned
// down.
std::string remarkOf(const TOpenVerdict &verdict) {
    switch (verdict.what) {
    case TOpenVerdict::What::Default: return "default";
    case TOpenVerdict::What::Recognised: return "recognised";
    case TOpenVerdict::What::NotLossless: return unfitText(*verdict.wanted, verdict.unfit);
    case TOpenVerdict::What::Garbled:
        return "garbled: " + storyText(verdict.repair) +
               (verdict.wanted ? "; " + unfitText(*verdict.wanted, verdict.unfit) : std::string());
    }
    return {};
}

// The QFile owns the descriptor through AutoCloseHandle, so it is closed on return and on a throw
// alike.
std::string readWhole(const FilePath &path) {
    QFile file;
    file.open(OpenRegularFile(path), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
    std::string bytes;
    const qint64 size = file.size();
    bytes.resize(static_cast<std::size_t>(size));
    qint64 done = 0;
    // One read may give fewer bytes than asked for, so the loop goes on from `done` until the size
    // taken at the start is reached.
    while (done < size) {
        const qint64 got = file.read(bytes.data() + done, size - done);
        if (got < 0)
            throw EFileError(file.errorString().toStdString());
        // The end came early because the file shrank after its size was taken: of 100 expected
        // bytes perhaps 60 arrive, and the resize below drops the unfilled 40.
        if (got == 0)
            break;
        done += got;
    }
    bytes.resize(static_cast<std::size_t>(done));
    return bytes;
}

// The name's own bytes rather than its shown form, so a name that is not UTF-8 is still printed
// exactly as the disk spells it.
std::string nameOf(const FilePath &path) { return path.native().toStdString(); }

} // namespace

std::string PageKeyOf(const TFileCodePage &page) { return keyOf(page.page); }

int DetectFiles(const QStringList &files, const LineSink &out, const LineSink &err) {
    int status = 0;
    for (const QString &name : files) {
        const FilePath path(name);
        std::string bytes;
        try {
            bytes = readWhole(path);
        } catch (const EFileError &e) {
            err("quillery: " + nameOf(path) + ": " + e.what() + "\n");
            status = 1;
            continue;
        }
        const TOpenVerdict verdict = JudgeOpen(bytes);
        out(nameOf(path) + "\t" + PageKeyOf(*verdict.page) + "\t" + remarkOf(verdict) + "\n");
    }
    return status;
}

// ---- --convert-to ------------------------------------------------------------

namespace {

// The character at the text's offset (in the encoding), for the refusal:
// "№" (U+2116); a byte in no UTF-8 sequence as the byte 0xNN.
std::string characterAt(const SplitText &text, std::size_t offset, TextEncoding encoding) {
    char code[24];
    if (encoding == TextEncoding::Utf8) {
        std::string bytes;
        // Four bytes are enough, as no UTF-8 sequence is longer.
        text.appendTo(bytes, offset, 4);
        char32_t cp = 0;
        bool cut = false;
        // ASCII is settled here without calling sequenceAt, which is why `cp` is filled in
        // separately below when the length is 1. A length of 0 means that no sequence starts at
        // this byte.
        const std::size_t length =
            static_cast<unsigned char>(bytes[0]) < 0x80 ? 1 : utf8::sequenceAt(bytes, 0, cp, cut);
        if (length == 0) {
            std::snprintf(code, sizeof code, "the byte 0x%02X", unsigned(static_cast<unsigned char>(bytes[0])));
            return code;
        }
        if (length == 1)
            cp = static_cast<unsigned char>(bytes[0]);
        std::snprintf(code, sizeof code, "U+%04X", unsigned(cp));
        return "\"" + bytes.substr(0, length) + "\" (" + code + ")";
    }
    // In Windows-1251 the byte itself is the index into the table: 0xB9 gives U+2116. The same
    // byte is then encoded as UTF-8 for the message, which comes out as "№" (U+2116).
    const char16_t unicode = cp1251::unicodeTable()[static_cast<unsigned char>(text.at(offset))];
    const std::string one(1, text.at(offset));
    std::string utf8;
    Encode(*FindFileCodePage("utf-8"), {one}, utf8);
    std::snprintf(code, sizeof code, "U+%04X", unsigned(unicode));
    return "\"" + utf8 + "\" (" + code + ")";
}

std::string placeText(const TUnfit &unfit) {
    return "line " + std::to_string(unfit.line + 1) + ", column " + std::to_string(unfit.column + 1);
}

// The page counts only between single-byte kinds; the others are told apart by kind alone.
// Comparing PageKeyOf would not do, since it gives both UTF-8 pages one key.
bool samePage(const TFileCodePage &a, const TFileCodePage &b) {
    return a.kind == b.kind && (a.kind != TFileCodePage::Kind::SingleByte || a.page == b.page);
}

// Where the file's converted text goes.
FilePath targetOf(const TConvertRequest &request, const FilePath &path) {
    if (request.outputDir.isEmpty())
        return path;
    // Only the part after the last '/' is kept, so "docs/a.txt" with the folder "out" goes to
    // "out/a.txt". Without a '/' the index is -1 and the whole name is taken.
    const QString &name = path.name();
    const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
    QString dir = request.outputDir;
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return FilePath(dir + name.mid(slash + 1));
}

// Converts one file; true when it was done or left alone.
bool convertOne(const TConvertRequest &request, const FilePath &path, const LineSink &out, const LineSink &err) {
    const std::string name = nameOf(path);
    const auto refuse = [&](const std::string &why) {
        err("quillery: " + name + ": " + why + "\n");
        return false;
    };
    TextDocument doc;
    TPageLoad loaded;
    try {
        // The lambda spells out its reference return type, since a deduced one would hand back a
        // temporary copy of the page.
        loaded = LoadInPage(
            doc, path, 0,
            [&](std::string_view bytes, const TUtf8Census &census) -> const TFileCodePage & {
                return request.encoding ? *request.encoding : PageToTry(bytes, nullptr, true, &census);
            },
            // A page asked for must be lossless, as Read as asks; one only
            // recognised gives way to Windows-1251, as the open does.
            request.encoding == nullptr);
    } catch (const EFileError &e) {
        return refuse(e.what());
    } catch (const std::bad_alloc &) {
        return refuse("not enough memory");
    }
    // Refused by the page asked for (the load names it, with why, and has
    // left the text as it was): nothing may be written from that text.
    if (!loaded.page || (loaded.unfit && request.encoding))
        return refuse("not read as " + PageKeyOf(*request.encoding) + ": " + std::to_string(loaded.unfit.count) +
                      (loaded.unfit.count == 1 ? " character has" : " characters have") +
                      " no place in it, the first at " + placeText(loaded.unfit) + "; left as it is");
    const TFileCodePage &source = *loaded.page;

    SplitText text = doc.halves();
    TextEncoding encoding = doc.encoding();
    // Declared at this level because `text` is rebuilt from `repaired` and then used down to the
    // save.
    std::string repaired, story;
    if (request.repair) {
        // The search reads the bytes as the file held them: a UTF-8
        // document's are its file's, so that "UTF-8 read as Windows-1251" is
        // only its own reading, and a chain beyond it a repair. What a chain
        // makes is Windows-1251 text.
        const TRepair repair = FindRepair(text);
        const bool onlyItsOwnReading = encoding == TextEncoding::Utf8 && OnlyConverts(repair, CodePage::Utf8);
        std::string whole;
        if (repair.found() && !onlyItsOwnReading && ApplyRepair(repair.steps, text.joined(whole), repaired)) {
            // A filled story is from here on the sign that the text is no longer the file's own:
            // it rules out the left-alone and copy branches below. When no chain is found or
            // applied, the story stays empty and the text goes on as loaded.
            story = storyText(repair.steps);
            text = SplitText(repaired);
            encoding = TextEncoding::Windows1251;
        }
    }
    const FilePath target = targetOf(request, path);
    const bool inPlace = request.outputDir.isEmpty();
    const std::string where = inPlace ? "over the file" : "to " + nameOf(target);
    try {
        if (story.empty() && samePage(source, *request.target)) {
            if (inPlace) {
                out(name + "\tleft alone: already " + PageKeyOf(source) + "\n");
                return true;
            }
            // The file's own bytes, not what the text would be written as.
            const std::string bytes = readWhole(path);
            SafeSave(target, {bytes});
            out(name + "\tcopied: already " + PageKeyOf(source) + ", " + where + "\n");
            return true;
        }
        // The whole text is checked before anything is written, so a refusal leaves the target
        // untouched. `encoding` tells how to read the text's bytes and has to follow `text` when a
        // repair replaces it.
        const TUnfit unfit = FindUnfit(*request.target, encoding, {text.first, text.second});
        if (unfit)
            return refuse("refused: " + std::to_string(unfit.count) +
                          (unfit.count == 1 ? " character has" : " characters have") + " no place in " +
                          PageKeyOf(*request.target) + ", the first " + characterAt(text, unfit.offset, encoding) + " at " +
                          placeText(unfit) + "; left as it is");
        SaveInPage(text, encoding, target, *request.target);
    } catch (const EFileError &e) {
        // Failures of the plain copy, its second read of the source included, end here as well as
        // those of the save.
        return refuse(std::string("not written: ") + e.what());
    }
    // A repaired file reads, after its name and a tab, "repaired (koi8-r read as windows-1251),
    // windows-1251 to utf-8, over the file": the source is the page it was loaded in, not the one
    // the story starts from.
    out(name + "\t" + (story.empty() ? std::string() : "repaired (" + story + "), ") + PageKeyOf(source) +
        " to " + PageKeyOf(*request.target) + ", " + where + "\n");
    return true;
}

} // namespace

int ConvertFiles(const TConvertRequest &request, const LineSink &out, const LineSink &err,
                 const ConvertProgress &progress) {
    // The folder asked for is made when missing, as the one place to write.
    if (!request.outputDir.isEmpty() && !QDir().mkpath(request.outputDir)) {
        err("quillery: " + FilePath(request.outputDir).native().toStdString() + ": cannot make the folder\n");
        // Ends the run before the first file is loaded. A folder that already exists does not come
        // here, as mkpath counts it as success.
        return 1;
    }
    int status = 0;
    const int total = int(request.files.size());
    for (int i = 0; i < total; ++i) {
        // An empty std::function throws when called, hence the test. Three files give (0, 3), (1,
        // 3), (2, 3) and, after the loop, (3, 3).
        if (progress)
            progress(i, total);
        if (!convertOne(request, FilePath(request.files[i]), out, err))
            status = 1;
    }
    if (progress)
        progress(total, total);
    return status;
}

ConvertProgress TerminalProgress() {
    if (!isatty(STDERR_FILENO))
        return {};
    // A std::function may be copied, so the clock and the flag are held by shared pointers and
    // every copy works on the same two.
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    auto shown = std::make_shared<bool>(false);
    return [clock, shown](int done, int total) {
        // Once a line has been shown the clock no longer matters, so the last call gets through
        // and ends the line. A run that stays under a second prints nothing.
        if (!*shown && clock->elapsed() < 1000)
            return;
        *shown = true;
        std::fprintf(stderr, "\r%d of %d files%s", done, total, done == total ? "\n" : "");
        std::fflush(stderr);
    };
}
