/*
 * Settles what becomes of the copy left by a save that was cut short. Opening offers to restore
 * it, saving asks before dropping it, and the notice covers the time in between. All of it hangs
 * on PendingBackup, so once the copy is discarded the questions stop.
 */
#include "document/BackupQuestion.h"

#include "lang/UiStrings.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "file/SafeSave.h"
#include "file/FileError.h"

#include <QCoreApplication>

BackupAnswer OfferPendingBackup(TApplication &application, const TUiStrings &strings, const FilePath &path) {
    if (!PendingBackup(path))
        return BackupAnswer::NoneFound;
    const QString question = strings.str("save cut short") + QLatin1Char(' ') + path.shown() + QStringLiteral(".\n") +
                             strings.str("copy kept") + QStringLiteral("\n\n") + strings.str("put copy back");
    const int answer = application.MessageBox(question, strings.str("warning"), mb::YesNoCancel | mb::IconQuestion);
    if (answer == mb::IdNo) { // deleting the only copy of the old text is a choice of its own
        DiscardBackup(path);
        return BackupAnswer::Deleted;
    }
    // Anything but a plain Yes or No counts as undecided and touches neither file.
    if (answer != mb::IdYes)
        return BackupAnswer::Kept;
    try {
        RestoreBackup(path);
        return BackupAnswer::PutBack;
    } catch (const EFileError &e) { // the copy stays for another time
        // A failed restore reports Kept, the same as Cancel, so the session shows the notice and
        // asks again before a save.
        application.MessageBox(strings.str("can't save") + QLatin1Char(' ') + path.shown() + QStringLiteral(".\n") +
                                   QString::fromStdString(e.what()),
                               strings.str("error"), mb::Ok | mb::IconError);
        return BackupAnswer::Kept;
    }
}

// True means the caller may write: either no copy was pending, or the user agreed and it has been
// discarded. On false both the file and the copy are untouched, and the caller must stop.
bool ConfirmSaveOverCutFile(TApplication &application, const FilePath &path) {
    if (!PendingBackup(path))
        return true;
    const QString question =
        QCoreApplication::translate("BackupQuestion",
                                    "A save of %1 was cut short, and a copy of the file from before it is kept.\n\n"
                                    "Saving now replaces the file with the text here and deletes that copy. Save anyway?")
            .arg(path.shown());
    if (application.MessageBox(question, QCoreApplication::translate("BackupQuestion", "Possible data loss"),
                               mb::YesNo | mb::IconQuestion | mb::DefaultNo) != mb::IdYes)
        return false;
    DiscardBackup(path);
    return true;
}

// Opening again works as the way back because the copy is still pending then, so
// OfferPendingBackup repeats its question.
QString CutSaveNotice(const FilePath &path) {
    return QCoreApplication::translate("BackupQuestion",
                                       "This is %1 as a save that was cut short left it; a copy of the file from "
                                       "before that save is kept. Open it again to put the copy back.")
        .arg(path.shown());
}
