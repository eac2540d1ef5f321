#include "codepage/EncaGuess.h"

#include <enca.h>

#include <memory>

namespace {

struct AnalyserDeleter {
    void operator()(EncaAnalyser analyser) const { enca_analyser_free(analyser); }
};
using Analyser = std::unique_ptr<std::remove_pointer_t<EncaAnalyser>, AnalyserDeleter>;

// One analyser per thread: making one builds the language's tables.
EncaAnalyser analyser() {
    thread_local Analyser instance = [] {
        Analyser a(enca_analyser_alloc("ru"));
        if (a) {
            // Short selections are what the user asks about most. Let the
            // library answer from a single significant character, and with a
            // lower margin over the runner-up than its default (1.41): on
            // samples of 8 to 30 characters that turned most "cannot tell"
            // into right answers without adding wrong ones.
            enca_set_significant(a.get(), 1);
            enca_set_threshold(a.get(), 1.1);
            // The text itself, not line breaks or other surfaces.
            enca_set_interpreted_surfaces(a.get(), 0);
            enca_set_termination_strictness(a.get(), 0);
            enca_set_multibyte(a.get(), 1);
        }
        return a;
    }();
    return instance.get();
}

// The page the list gives the library's name to; Unknown for a name it
// does not give.
CodePage fromCharset(int charset) {
    if (charset == ENCA_CS_UNKNOWN)
        return CodePage::Unknown;
    const char *named = enca_charset_name(charset, ENCA_NAME_STYLE_ICONV);
    if (!named)
        return CodePage::Unknown;
    const std::string_view name = named;
    for (const TCodePageInfo &row : CodePageList())
        if (!row.libraryName.empty() && row.libraryName == name)
            return row.page;
    return CodePage::Unknown;
}

} // namespace

CodePage EncaGuess(std::string_view bytes) {
    EncaAnalyser a = analyser();
    if (!a || bytes.empty())
        return CodePage::Unknown;
    const EncaEncoding found =
        enca_analyse_const(a, reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size());
    return fromCharset(found.charset);
}
