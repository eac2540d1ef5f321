// The spelling check's commands: View > Check spelling and the popup menu's
// corrections, "Add to dictionary" and "Ignore".

#include "shell/MainForm.h"

#include "codepage/Cp1251.h"
#include "convert/Conversions.h"
#include "platform/ActionList.h"
#include "editor/RichEditEx.h"
#include "settings/IniStore.h"
#include "spell/Dictionaries.h"
#include "spell/Spelling.h"

#include <QFileInfo>
#include <QMenu>

void TForm1::CreateSpelling() {
    // The personal word list lives beside the settings file: in the
    // portable folder or in the user's configuration folder.
    const QString words = QFileInfo(SettingsStore.FilePath()).absolutePath() + QLatin1String("/Quillery-words.txt");
    Spelling = std::make_unique<TSpelling>(*RichEdit, words, DefaultDictionaryFolders(), IniFilePath(SettingsStore.ExeDir));
    // The dictionaries judge the words whose layout or script is in doubt.
    const auto knows = [this](QStringView word) -> std::optional<bool> {
        // The dictionaries are spoken to in Windows-1251: a word it cannot
        // hold is none they can judge.
        bool ok = true;
        for (qsizetype i = 0; ok && i < word.size(); ++i)
            cp1251::fromUnicode(word[i].unicode(), &ok);
        return ok ? Spelling->checker().knows(cp1251::encode(word)) : std::nullopt;
    };
    Conversions->WordJudge.knowsRussian = knows;
    Conversions->WordJudge.knowsEnglish = knows;
    SpellAddWord->OnExecute = [this] { Spelling->AddWord(); };
    SpellIgnoreWord->OnExecute = [this] { Spelling->IgnoreWord(); };
    SpellAddWord->qaction()->setVisible(false);
    SpellIgnoreWord->qaction()->setVisible(false);
    // Without a dictionary the switch says why it cannot be used.
    ViewSpelling->SetEnabled(Spelling->Available());
    ViewSpelling->SetChecked(Spelling->Enabled());
    if (!Spelling->Available()) {
        ViewSpelling->SetHint(tr("No spelling dictionary is installed (hunspell-ru, hunspell-en-us)"));
        View1->setToolTipsVisible(true);
    }
}

void TForm1::ViewSpellingExecute() {
    Spelling->Switch();
    ViewSpelling->SetChecked(Spelling->Enabled());
}

void TForm1::PrepareSpellingPopup(QPoint pos) {
    const bool word = Spelling->PrepareFor(pos);
    SpellAddWord->qaction()->setVisible(word);
    SpellIgnoreWord->qaction()->setVisible(word);
    // The separator that follows them.
    const QList<QAction *> items = PopupMenu->actions();
    const qsizetype ignoreAt = items.indexOf(SpellIgnoreWord->qaction());
    if (ignoreAt >= 0 && ignoreAt + 1 < items.size() && items[ignoreAt + 1]->isSeparator())
        items[ignoreAt + 1]->setVisible(word);
    Spelling->FillMenu(*PopupMenu, SpellAddWord->qaction());
}
