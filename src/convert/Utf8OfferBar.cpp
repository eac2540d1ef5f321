/*
 * Holds back text that Windows-1251 cannot store until the user picks an answer. Offer gathers the
 * text in pending_, Retranslate builds the message from it, and a button's handler empties it into
 * the matching callback.
 */
#include "convert/Utf8OfferBar.h"

#include "codepage/DocumentText.h"
#include "lang/UiStrings.h"

#include <QLabel>

TUtf8OfferBar::TUtf8OfferBar(QWidget *parent)
    : TMessageBar(parent), MakeUtf8Button(AddAnswer("MakeUtf8Button", makeClicked_)),
      QuestionButton(AddAnswer("QuestionButton", questionClicked_)) {
    makeClicked_ = [this] {
        if (OnMakeUtf8)
            OnMakeUtf8(std::exchange(pending_, QString()));
    };
    // The exchange empties pending_ before the callback runs, so the same text cannot be handed
    // over twice.
    questionClicked_ = [this] {
        if (OnQuestionMarks)
            OnQuestionMarks(std::exchange(pending_, QString()));
    };
    setObjectName(QStringLiteral("Utf8OfferBar"));
    hide();
}

// A hidden bar starts afresh, so text left from an unanswered offer is not joined.
void TUtf8OfferBar::Offer(const QString &text, const TUiStrings &strings) {
    // More text while the bar waits joins what waits: nothing typed is lost.
    pending_ = isHidden() ? text : pending_ + text;
    Retranslate(strings);
}

void TUtf8OfferBar::Retranslate(const TUiStrings &strings) {
    if (pending_.isEmpty())
        return;
    const QString message = strings.str("no place for char") + QStringLiteral(" \u201C") +
                            FirstUnheldCharacter(pending_) + QStringLiteral("\u201D.");
    Show(message, {strings.str("make utf-8"), strings.str("put question")});
}

QString FirstUnheldCharacter(const QString &text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A high surrogate at the very end counts as one unit.
        const qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString one = text.mid(i, n);
        if (!HoldsText(TextEncoding::Windows1251, one))
            return one;
        i += n - 1;
    }
    return {};
}
