// Spelling: the spelling check of the main window's editor (unit Spelling,
// TSpelling): the View switch's state, the underlines, and the word under a
// right-click with its suggestions, "Add to dictionary" and "Ignore".
#pragma once

#include "spell/SpellChecker.h"
#include "spell/SpellUnderlines.h"

#include <QPoint>
#include <QString>
#include <QStringList>

#include <memory>
#include <string>
#include <vector>

class QAction;
class QMenu;
class TRichEditEx;

class TSpelling {
public:
    // personalPath: the personal word list; folders: where dictionaries are.
    TSpelling(TRichEditEx &editor, const QString &personalPath, QStringList folders);
    ~TSpelling();

    // A dictionary is installed; without one checking cannot be switched on.
    bool Available() const { return checker_.available(); }
    bool Enabled() const { return underlines_.enabled(); }
    void SetEnabled(bool on);

    // Takes the misspelt word under a point of the editor control (a
    // right-click) as the word the commands below act on; false when there
    // is none there or checking is off.
    bool PrepareFor(QPoint controlPoint);
    bool HasWord() const { return wordLength_ > 0; }
    // Its corrections, at most five, in Windows-1251.
    const std::vector<std::string> &Suggestions() const { return suggestions_; }

    // Puts the word's corrections at the top of menu, above before (which
    // the caller shows or hides with HasWord), replacing those of the last
    // call; a pick replaces the word.
    void FillMenu(QMenu &menu, QAction *before);

    // Replaces the word with a correction as one undoable step and selects
    // nothing: the caret goes after the new word.
    void Replace(const std::string &correction);
    void AddWord();
    void IgnoreWord();

    SpellChecker &checker() { return checker_; }

private:
    std::string word() const;

    TRichEditEx &editor_;
    SpellChecker checker_;
    SpellUnderlines underlines_;
    int wordStart_ = 0;
    int wordLength_ = 0;
    std::vector<std::string> suggestions_;
    std::vector<QAction *> items_;
};
