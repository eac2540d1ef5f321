// Language files applied to the main window: any bytes parse to the entries
// a plain reading of the rule gives (languagefile.cpp checks the parser alone,
// much faster), and applying them to the main window (through the file, as
// View > Language does) never crashes, hangs or asks anything; the message
// texts end up as the file's last line for each key says, cut to the longest
// text a caption may have.

#include "FuzzWindow.h"
#include "LanguageReference.h"
#include "lang/LanguageFile.h"
#include "lang/LanguageKeys.h"

#include <QFile>
#include <QMenuBar>

#include <cstdint>
#include <cstdlib>
#include <map>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const std::vector<TLanguageEntry> expected = CheckedLanguageParse(bytes);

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
