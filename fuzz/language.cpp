// Language files: any bytes parse to the entries a plain reading of the
// rule gives, and applying them to the main window (through the file, as
// View > Language does) never crashes, hangs or asks anything; the message
// texts end up as the file's last line for each key says, cut to the
// longest text a caption may have.

#include "FuzzWindow.h"
#include "lang/LanguageFile.h"
#include "lang/LanguageKeys.h"

#include <QFile>
#include <QMenuBar>

#include <cstdint>
#include <cstdlib>
#include <map>

namespace {

// The rule read plainly: lines end at CR LF, CR or LF; a line gives an entry
// when it has "=", with the key the text before the first "=" less the blanks
// around it, and the value what follows once blanks and "=" are skipped, less
// trailing blanks; an empty key or value gives nothing.
std::vector<TLanguageEntry> referenceParse(std::string_view bytes) {
    std::vector<TLanguageEntry> entries;
    std::string line;
    auto finish = [&] {
        const std::size_t eq = line.find('=');
        if (eq != std::string::npos) {
            std::string key = line.substr(0, eq);
            key.erase(0, key.find_first_not_of(' ') == std::string::npos ? key.size() : key.find_first_not_of(' '));
            while (!key.empty() && key.back() == ' ')
                key.pop_back();
            std::size_t v = eq;
            while (v < line.size() && (line[v] == ' ' || line[v] == '='))
                ++v;
            std::string value = line.substr(v);
            while (!value.empty() && value.back() == ' ')
                value.pop_back();
            if (!key.empty() && !value.empty())
                entries.push_back({key, value});
        }
        line.clear();
    };
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' || bytes[i] == '\n') {
            if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
            finish();
        } else {
            line += bytes[i];
        }
    }
    if (!line.empty())
        finish();
    return entries;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const std::vector<TLanguageEntry> entries = ParseLanguageText(bytes);
    const std::vector<TLanguageEntry> expected = referenceParse(bytes);
    if (entries.size() != expected.size())
        std::abort();
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].key != expected[i].key || entries[i].value != expected[i].value)
            std::abort();

    FuzzWindow &window = FuzzWindow::get();
    const QString path = window.exePath() + QStringLiteral("fuzz.lng");
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes.data(), qint64(size)) != qint64(size))
            std::abort();
    }
    window.form->Language.LoadLanguageFile(path);
    window.form->menuBar()->sizeHint(); // lays out every menu title

    std::map<std::string, std::string> last;
    for (const TLanguageEntry &entry : expected)
        last[LowerKey(entry.key)] = entry.value.substr(0, MaxLanguageValueLength);
    for (const TUiStrings::Entry &text : TUiStrings::entries()) {
        const auto it = last.find(text.key);
        if (it != last.end() && CaptionKeyIndex(text.key) < 0 && size <= std::size_t(MaxLanguageFileSize) &&
            window.form->UiStrings.text(text.key) != it->second)
            std::abort();
    }
    return 0;
}
