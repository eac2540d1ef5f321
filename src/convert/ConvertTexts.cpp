/*
 * Builds the code-page messages by joining phrases from the language file with page names, counts
 * and positions. ShownPageName supplies the names for the garble descriptions, and UnfitText is
 * put together from UnfitCount and UnfitPlace. The text depends on the TUiStrings passed in, so a
 * message has to be built again to appear in another language.
 */
#include "convert/ConvertTexts.h"

QString ShownPageName(const TUiStrings &strings, const TCodePageInfo &page) {
    if (page.nameKey)
        return strings.str(page.nameKey);
    // The length is passed explicitly, so the name need not end in a NUL.
    return QString::fromLatin1(page.name.data(), qsizetype(page.name.size()));
}

QString ShownPageName(const TUiStrings &strings, CodePage page) {
    // A page without a row in the list still gets a name, the untranslated one from CodePageName.
    if (const TCodePageInfo *row = FindCodePage(page))
        return ShownPageName(strings, *row);
    return QString::fromLatin1(CodePageName(page));
}

QString FilePageName(const TUiStrings &strings, const TFileCodePage &page) { return ShownPageName(strings, page); }

QString UnfitCount(const TUiStrings &strings, const QString &sentence, const TUnfit &unfit, const char *countKey) {
    return sentence + QLatin1Char(' ') + QString::number(unfit.count) + QLatin1Char(' ') + strings.str(countKey);
}

QString UnfitPlace(const TUiStrings &strings, const TUnfit &unfit) {
    return strings.str("first at line") + QLatin1Char(' ') + QString::number(unfit.line + 1) + QStringLiteral(", ") +
           strings.str("column") + QLatin1Char(' ') + QString::number(unfit.column + 1) + QLatin1Char('.');
}

QString UnfitText(const TUiStrings &strings, const QString &sentence, const TUnfit &unfit, const char *countKey) {
    return UnfitCount(strings, sentence, unfit, countKey) + QLatin1Char(' ') + UnfitPlace(strings, unfit);
}

namespace {

// A language may start a phrase that follows the page's name with a comma
// (", прочитанный как"): then no blank goes before it.
QString joined(const QString &text, const QString &phrase) {
    return phrase.startsWith(QLatin1Char(',')) ? text + phrase : text + QLatin1Char(' ') + phrase;
}

} // namespace

QString ShortGarbleText(const TUiStrings &strings, const TGarbleStory &story) {
    // DescribeGarble ends without a full stop, so it is added here.
    if (story.readings.size() <= 1)
        return DescribeGarble(strings, story) + QLatin1Char('.');
    return joined(strings.str("text in") + QLatin1Char(' ') + ShownPageName(strings, story.original),
                  strings.str("garbled several")) +
           QLatin1Char('.');
}

QString DescribeGarble(const TUiStrings &strings, const TGarbleStory &story) {
    QString text = strings.str("text in") + QLatin1Char(' ') + ShownPageName(strings, story.original);
    bool first = true;
    for (const TGarbleReading &reading : story.readings) {
        // Only the first phrase goes through joined; later ones bring their own comma.
        if (first)
            text = joined(text, strings.str("that was read as"));
        else
            text += QStringLiteral(", ") + strings.str("then read as");
        text += QLatin1Char(' ') + ShownPageName(strings, reading.readAs);
        // Saving in Windows-1251 is left unsaid; only another page is named.
        if (reading.savedAs != CodePage::Windows1251)
            text += QLatin1Char(' ') + strings.str("and saved as") + QLatin1Char(' ') +
                    ShownPageName(strings, reading.savedAs);
        first = false;
    }
    return text;
}
