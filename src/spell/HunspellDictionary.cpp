#include "spell/HunspellDictionary.h"

#include <QFile>
#include <QFileInfo>

#include <hunspell.hxx>

#include <mutex>

namespace {

// The library keeps tables that all its dictionaries share, made and freed
// as dictionaries come and go: one is made or freed at a time, whichever
// thread does it.
std::mutex &libraryLock() {
    static std::mutex lock;
    return lock;
}

} // namespace

std::unique_ptr<HunspellDictionary> HunspellDictionary::open(const QString &affPath, const QString &dicPath) {
    // The library reports a missing file on the standard error and goes on
    // with an empty dictionary: look first.
    const QFileInfo aff(affPath), dic(dicPath);
    if (!aff.isFile() || !aff.isReadable() || !dic.isFile() || !dic.isReadable())
        return nullptr;
    std::unique_ptr<Hunspell> hunspell;
    {
        const std::lock_guard<std::mutex> hold(libraryLock());
        hunspell = std::make_unique<Hunspell>(QFile::encodeName(affPath).constData(),
                                              QFile::encodeName(dicPath).constData());
    }
    const DictEncoding encoding = dictEncodingFromName(hunspell->get_dict_encoding());
    return std::unique_ptr<HunspellDictionary>(new HunspellDictionary(std::move(hunspell), encoding));
}

HunspellDictionary::HunspellDictionary(std::unique_ptr<Hunspell> hunspell, DictEncoding encoding)
    : hunspell_(std::move(hunspell)), encoding_(encoding) {}

HunspellDictionary::~HunspellDictionary() {
    const std::lock_guard<std::mutex> hold(libraryLock());
    hunspell_.reset();
}

std::optional<bool> HunspellDictionary::knows(std::string_view word, TextEncoding text) const {
    const std::optional<std::string> encoded =
        text == TextEncoding::Utf8 ? encodeUtf8Word(word, encoding_) : encodeWord(word, encoding_);
    if (!encoded)
        return std::nullopt;
    return hunspell_->spell(*encoded);
}

std::vector<std::string> HunspellDictionary::suggest(std::string_view word, int max, TextEncoding text) const {
    std::vector<std::string> out;
    const bool utf8 = text == TextEncoding::Utf8;
    const std::optional<std::string> encoded = utf8 ? encodeUtf8Word(word, encoding_) : encodeWord(word, encoding_);
    if (!encoded)
        return out;
    for (const std::string &s : hunspell_->suggest(*encoded)) {
        if (static_cast<int>(out.size()) >= max)
            break;
        if (std::optional<std::string> decoded = utf8 ? decodeUtf8Word(s, encoding_) : decodeWord(s, encoding_))
            out.push_back(std::move(*decoded));
    }
    return out;
}
