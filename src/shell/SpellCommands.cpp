// The spelling check's commands: View > Check spelling and the popup menu's
// corrections, "Add to dictionary" and "Ignore".

#include "shell/Main.h"

#include "platform/ActionList.h"
#include "platform/editor/RichEditEx.h"
#include "settings/IniStore.h"
#include "settings/SettingsRecord.h"
#include "spell/Dictionaries.h"
#include "spell/Spelling.h"

#include <QFileInfo>
#include <QMenu>

void TForm1::CreateSpelling() {
    // The personal word list lives beside the settings file: in the
    // portable folder or in the user's configuration folder.
    const QString words = QFileInfo(SettingsFilePath(ExeDir)).absolutePath() + QLatin1String("/Quillery-words.txt");
    Spelling = std::make_unique<TSpelling>(*RichEdit, words, DefaultDictionaryFolders());
    SpellAddWord->OnExecute = [this] { Spelling->AddWord(); };
    SpellIgnoreWord->OnExecute = [this] { Spelling->IgnoreWord(); };
    SpellAddWord->qaction()->setVisible(false);
    SpellIgnoreWord->qaction()->setVisible(false);
    // On from the start when a dictionary is there, then as the user left
    // it (in the INI file beside the settings file, which other windows
    // share); without a dictionary the switch says why it cannot be used.
    ViewSpelling->SetEnabled(Spelling->Available());
    ViewSpelling->SetChecked(Spelling->Available() &&
                             TIniStore(IniFilePath(ExeDir)).Bool(QStringLiteral("View/CheckSpelling"), true));
    if (!Spelling->Available()) {
        ViewSpelling->SetHint(tr("No spelling dictionary is installed (hunspell-ru, hunspell-en-us)"));
        View1->setToolTipsVisible(true);
    }
    Spelling->SetEnabled(ViewSpelling->Checked());
}

void TForm1::ViewSpellingExecute() {
    if (!Spelling->Available())
        return;
    ViewSpelling->SetChecked(!ViewSpelling->Checked());
    Spelling->SetEnabled(ViewSpelling->Checked());
    TIniStore(IniFilePath(ExeDir)).SetBool(QStringLiteral("View/CheckSpelling"), ViewSpelling->Checked());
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
