/*
 * Supplies text samples and their bytes in various code pages. The two readers turn UTF-8 files
 * into lists of folded UTF-32 texts, DrawSample cuts a random piece out of such a list, and Encode
 * writes UTF-32 text in a chosen code page, while Transcode converts bytes directly between two
 * pages. Both converters keep their iconv handles in static maps without a lock, and each handle
 * carries conversion state, so calls must not overlap between threads.
 */
#include "Corpus.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <algorithm>
#include <iconv.h>
#include <map>

namespace {

bool isCyrillic(char32_t c) { return c >= 0x0400 && c <= 0x04FF; }
bool isLatin(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }

// Russian text: Cyrillic letters, and more of them than Latin ones (a Latin
// word with one Cyrillic look-alike letter in it is not Russian text).
bool isRussian(const std::u32string &sample) {
    const auto cyrillic = std::count_if(sample.begin(), sample.end(), isCyrillic);
    const auto latin = std::count_if(sample.begin(), sample.end(), isLatin);
    // A tie counts as Russian, while a sample of digits and punctuation alone does not, having no
    // Cyrillic letter.
    return cyrillic > 0 && cyrillic >= latin;
}

// Turns each run of white space into one space, trims both ends and replaces typographic dashes,
// quotes and ellipses with ASCII ones. A dash between two words with a blank line after it comes
// out as " - ". An ellipsis grows to three characters, so lengths are to be measured after
// folding.
std::u32string fold(const QString &text) {
    std::u32string out;
    bool blank = true; // drops leading white space too
    for (const char32_t c : text.toStdU32String()) {
        if (c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == 0xA0) {
            if (!blank)
                out += U' ';
            blank = true;
            continue;
        }
        blank = false;
        switch (c) {
        case 0x2014: case 0x2013: case 0x2012: case 0x2212: out += U'-'; break;
        case 0xAB: case 0xBB: case 0x201C: case 0x201D: case 0x201E: out += U'"'; break;
        case 0x2018: case 0x2019: out += U'\''; break;
        case 0x2026: out += U"..."; break;
        default: out += c;
        }
    }
    while (!out.empty() && out.back() == U' ')
        out.pop_back();
    return out;
}

// The null for other values goes straight to iconv_open, so a page needs a case here before Encode
// or Transcode is given it.
const char *iconvName(CodePage page) {
    switch (page) {
    case CodePage::Windows1251: return "CP1251";
    case CodePage::Koi8r: return "KOI8-R";
    case CodePage::Cp866: return "CP866";
    case CodePage::Utf8: return "UTF-8";
    case CodePage::Ascii: return "ASCII";
    case CodePage::Iso88595: return "ISO-8859-5";
    case CodePage::MacCyrillic: return "MAC-CYRILLIC";
    case CodePage::Ibm855: return "IBM855";
    case CodePage::Windows1252: return "CP1252";
    case CodePage::Latin1: return "ISO-8859-1";
    default: return nullptr;
    }
}

} // namespace

std::vector<std::u32string> ReadFortunes(const std::string &dir) {
    std::vector<std::u32string> texts;
    const QDir folder(QString::fromStdString(dir));
    // Sorted by name, so the list's order does not depend on the file system; DrawSample picks by
    // index, and a seeded generator then draws the same samples again.
    for (const QString &name : folder.entryList(QDir::Files, QDir::Name)) {
        if (name.endsWith(QLatin1String(".dat")) || name.endsWith(QLatin1String(".u8")))
            continue;
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString all = QString::fromUtf8(file.readAll());
        // Fortunes are separated by a line holding only a percent sign. A separator at the file's
        // end leaves an empty last piece, which is dropped below.
        for (const QString &fortune : all.split(QStringLiteral("\n%\n"))) {
            std::u32string text = fold(fortune);
            if (!text.empty())
                texts.push_back(std::move(text));
        }
    }
    return texts;
}

std::vector<std::u32string> ReadParagraphs(const std::string &path) {
    std::vector<std::u32string> texts;
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return texts;
    // Only a truly empty line separates paragraphs; one with spaces or a carriage return does not.
    // Additional empty lines leave newlines that fold removes.
    for (const QString &paragraph : QString::fromUtf8(file.readAll()).split(QStringLiteral("\n\n"))) {
        std::u32string text = fold(paragraph);
        if (!text.empty())
            texts.push_back(std::move(text));
    }
    return texts;
}

// Returns exactly length characters starting at a word, or an empty string when 1000 tries find
// nothing suitable. The list must not be empty, since size() - 1 would wrap around. With cyrillic
// set, samples that fail isRussian are drawn again.
std::u32string DrawSample(const std::vector<std::u32string> &texts, std::size_t length, bool cyrillic,
                          std::mt19937 &rng) {
    std::uniform_int_distribution<std::size_t> pickText(0, texts.size() - 1);
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const std::u32string &text = texts[pickText(rng)];
        if (text.size() < length)
            continue;
        std::uniform_int_distribution<std::size_t> pickStart(0, text.size() - length);
        std::size_t start = pickStart(rng);
        // Moving only backwards keeps the full length available. In "one two three" with length 5,
        // a start of 6 moves back to 4 and gives "two t"; the end may still cut a word.
        while (start > 0 && text[start - 1] != U' ')
            --start;
        std::u32string sample = text.substr(start, length);
        if (!cyrillic || isRussian(sample))
            return sample;
    }
    return {};
}

// Returns false if the converter cannot be opened or a character has no place in the page; in the
// latter case out holds the bytes converted before it.
bool Encode(const std::u32string &text, CodePage page, std::string &out) {
    // One converter per code page for the whole run: opening one loads the
    // code page's module.
    static std::map<CodePage, iconv_t> converters;
    auto found = converters.find(page);
    // A failed open is stored too, so later calls for that page return false without trying again.
    if (found == converters.end())
        found = converters.emplace(page, iconv_open(iconvName(page), "UTF-32LE")).first;
    iconv_t cd = found->second;
    if (cd == iconv_t(-1))
        return false;
    iconv(cd, nullptr, nullptr, nullptr, nullptr); // back to the initial state
    std::string in(reinterpret_cast<const char *>(text.data()), text.size() * 4);
    // Four bytes per character cover the longest UTF-8 form, and the surplus is cut off after the
    // conversion.
    out.assign(text.size() * 4 + 4, '\0');
    char *src = in.data(), *dst = out.data();
    std::size_t srcLeft = in.size(), dstLeft = out.size();
    const bool ok = iconv(cd, &src, &srcLeft, &dst, &dstLeft) != std::size_t(-1) && srcLeft == 0;
    out.resize(out.size() - dstLeft);
    return ok;
}

// Reads the bytes as from, whatever they were written in. The byte 0xE0 taken as KOI8-R is a
// capital Yu, which becomes 0xDE in Windows-1251.
bool Transcode(const std::string &bytes, CodePage from, CodePage to, std::string &out) {
    static std::map<std::pair<CodePage, CodePage>, iconv_t> converters;
    auto found = converters.find({from, to});
    // The key is ordered, so each direction has its own converter; iconv_open takes the target
    // page first.
    if (found == converters.end())
        found = converters.emplace(std::pair{from, to}, iconv_open(iconvName(to), iconvName(from))).first;
    iconv_t cd = found->second;
    if (cd == iconv_t(-1))
        return false;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    std::string in = bytes;
    out.assign(bytes.size() * 4 + 4, '\0');
    char *src = in.data(), *dst = out.data();
    std::size_t srcLeft = in.size(), dstLeft = out.size();
    const bool ok = iconv(cd, &src, &srcLeft, &dst, &dstLeft) != std::size_t(-1) && srcLeft == 0;
    out.resize(out.size() - dstLeft);
    return ok;
}
