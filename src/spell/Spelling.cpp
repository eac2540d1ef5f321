#include "spell/Spelling.h"

#include "codepage/Cp1251.h"
#include "codepage/DocumentText.h"
#include "editor/RichEditEx.h"
#include "settings/IniStore.h"

#include <QAction>
#include <QMenu>

namespace {
const QString kSwitchKey = QStringLiteral("View/CheckSpelling");
}

TSpelling::TSpelling(TRichEditEx &editor, const QString &personalPath, QStringList folders, const QString &iniPath)
    : editor_(editor), iniPath_(iniPath), checker_(std::move(folders), personalPath), underlines_(editor, checker_) {
    // A missing key counts as on, and the INI file is not opened when no dictionary was found.
    SetEnabled(Available() && (iniPath_.isEmpty() || TIniStore(iniPath_).Bool(kSwitchKey, true)));
}

TSpelling::~TSpelling() {
    // The items are children of the menu given to FillMenu, so that menu has to outlive this
    // object.
    for (QAction *item : items_)
        delete item;
}

void TSpelling::SetEnabled(bool on) {
    underlines_.setEnabled(on && Available());
    // The window is still coming up, or the user has just switched the
    // check on: the dictionaries load meanwhile, not in the first paint.
    if (Enabled())
        checker_.preload();
}

void TSpelling::Switch() {
    if (!Available())
        return;
    SetEnabled(!Enabled());
    // Other windows share the file: what this one switched goes in at once.
    if (!iniPath_.isEmpty())
        TIniStore(iniPath_).SetBool(kSwitchKey, Enabled());
}

bool TSpelling::PrepareFor(QPoint controlPoint) {
    wordStart_ = wordLength_ = 0;
    suggestions_.clear();
    if (!Enabled())
        return false;
    bool exact = false;
    const int pos = editor_.CharFromPoint(controlPoint, &exact);
    const std::optional<SpellUnderlines::Word> word = underlines_.misspeltAt(pos);
    if (!word)
        return false;
    wordStart_ = word->start;
    wordLength_ = word->length;
    suggestions_ = checker_.suggestions(this->word(), 5, editor_.Encoding());
    return true;
}

std::string TSpelling::word() const { return editor_.WindowAround(wordStart_, wordStart_ + wordLength_, 0).bytes; }

void TSpelling::FillMenu(QMenu &menu, QAction *before) {
    for (QAction *item : items_)
        delete item;
    items_.clear();
    if (!HasWord())
        return;
    for (const std::string &correction : suggestions_) {
        auto *item = new QAction(QString(DecodeText(editor_.Encoding(), correction)).replace(QLatin1Char('&'), QLatin1String("&&")), &menu);
        QFont bold = item->font();
        bold.setBold(true);
        item->setFont(bold);
        QObject::connect(item, &QAction::triggered, item, [this, correction] { Replace(correction); });
        menu.insertAction(before, item);
        items_.push_back(item);
    }
    if (!suggestions_.empty()) {
        QAction *separator = new QAction(&menu);
        separator->setSeparator(true);
        menu.insertAction(before, separator);
        items_.push_back(separator);
    }
}

void TSpelling::Replace(const std::string &correction) {
    if (!HasWord())
        return;
    // The text may have changed since the menu came up: replace only the
    // word that was there.
    const std::optional<SpellUnderlines::Word> still = underlines_.misspeltAt(wordStart_);
    // If the word stood at 10 and two letters were typed before it, it now starts at 12 and
    // nothing is replaced.
    if (!still || still->start != wordStart_ || still->length != wordLength_)
        return;
    editor_.SetSelStart(wordStart_);
    editor_.SetSelLength(wordLength_);
    editor_.SetSelText(correction);
    wordLength_ = 0;
}

void TSpelling::AddWord() {
    if (!HasWord())
        return;
    checker_.addToPersonal(word(), editor_.Encoding());
    wordLength_ = 0;
    underlines_.refresh();
}

void TSpelling::IgnoreWord() {
    if (!HasWord())
        return;
    checker_.ignore(word(), editor_.Encoding());
    wordLength_ = 0;
    underlines_.refresh();
}
