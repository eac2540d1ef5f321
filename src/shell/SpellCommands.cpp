// The spelling check's commands: View > Check spelling and the popup menu's
// corrections, "Add to dictionary" and "Ignore".

#include "shell/MainForm.h"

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
