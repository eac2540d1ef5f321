// The spelling check of the main window's editor: the View switch's state
// (remembered in the INI file beside the settings file), the underlines, and
// the word under a right-click with its suggestions, "Add to dictionary" and
// "Ignore".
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
    // personalPath: the personal word list; folders: where dictionaries are;
    // iniPath: the INI file that remembers the switch (empty: nothing is
    // remembered). Starts with checking on when a dictionary is installed
    // and the INI file does not say it was switched off.
    TSpelling(TRichEditEx &editor, const QString &personalPath, QStringList folders, const QString &iniPath = {});
    ~TSpelling();

    // A dictionary is installed; without one checking cannot be switched on.
    bool Available() const { return checker_.available(); }
    bool Enabled() const { return underlines_.enabled(); }
    void SetEnabled(bool on);
    // View > Check spelling: the other state, written to the INI file.
    void Switch();
    // Link detection was switched: words inside links are not checked.
    void LinkDetectionChanged() { underlines_.linkDetectionChanged(); }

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
    QString iniPath_;
    SpellChecker checker_;
    SpellUnderlines underlines_;
    int wordStart_ = 0;
    int wordLength_ = 0;
    std::vector<std::string> suggestions_;
    std::vector<QAction *> items_;
};
