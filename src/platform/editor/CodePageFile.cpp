#include "platform/editor/CodePageFile.h"

#include "platform/SafeSave.h"
#include "platform/editor/RichEdit.h"

#include <string>

namespace {

// Thrown from the load's filter to leave the editor's text as it was.
struct Refused {};

} // namespace

TPageLoad LoadInPage(TRichEdit &editor, const QString &path,
                     const std::function<const TFileCodePage &(std::string_view bytes)> &choose, bool fallBack) {
    TPageLoad result;
    try {
        editor.LoadFromFile(path, [&](std::string &bytes) {
            result.page = &PageAsFound(choose(bytes), bytes);
            result.unfit = DecodeInPlace(*result.page, bytes); // bytes untouched when unfit
            if (!result.unfit)
                return;
            if (!fallBack)
                throw Refused{};
            result.page = &Windows1251Page();
        });
    } catch (const Refused &) {
    }
    return result;
}

TUnfit SaveInPage(const TRichEdit &editor, const QString &path, const TFileCodePage &page) {
    const auto [before, after] = editor.TextHalves();
    if (page.kind == TFileCodePage::Kind::Windows1251) {
        SafeSave(path, {before, after}, editor.OnProgress); // the buffer as it stands, no copy
        return {};
    }
    std::string bytes;
    const TUnfit unfit = Encode(page, {before, after}, bytes);
    if (!unfit)
        SafeSave(path, {bytes}, editor.OnProgress);
    return unfit;
}
