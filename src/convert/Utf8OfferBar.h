#pragma once
// The bar above the editor that appears when text typed, pasted, dropped or
// composed holds a character a Windows-1251 document has no place for.
// Nothing has gone in yet: the user makes the document UTF-8 (the whole text
// converted as one undo step, then the text goes in as it is) or puts "?"
// for each such character. The keyboard focus stays in the editor.

#include "platform/MessageBar.h"

#include <QString>

class TUiStrings;

class TUtf8OfferBar : public TMessageBar {
    Q_OBJECT
    // The buttons' handlers (a bar keeps a reference to each), made before them.
    std::function<void()> makeClicked_, questionClicked_;

public:
    explicit TUtf8OfferBar(QWidget *parent = nullptr);

    // Shows the offer for the text waiting to go in, naming the first
    // character Windows-1251 lacks; on a bar already showing the new text
    // goes after what waits.
    void Offer(const QString &text, const TUiStrings &strings);
    // Shows the bar's texts again in the current language, when it is showing.
    void Retranslate(const TUiStrings &strings);
    const QString &Pending() const { return pending_; }

    // Run after the bar has hidden itself, with the text waiting.
    std::function<void(const QString &text)> OnMakeUtf8;
    std::function<void(const QString &text)> OnQuestionMarks;

    QPushButton *const MakeUtf8Button;
    QPushButton *const QuestionButton;

private:
    QString pending_;
};

// The first character of text that Windows-1251 has no place for (a whole
// surrogate pair); empty when it holds them all.
QString FirstUnheldCharacter(const QString &text);
