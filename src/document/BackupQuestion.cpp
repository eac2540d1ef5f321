#include "document/BackupQuestion.h"

#include "lang/UiStrings.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "file/SafeSave.h"
#include "file/FileError.h"

void OfferPendingBackup(TApplication &application, const TUiStrings &strings, const FilePath &path) {
    if (!PendingBackup(path))
        return;
    const QString question = strings.str("save cut short") + QLatin1Char(' ') + path.shown() + QStringLiteral(".\n") +
                             strings.str("copy kept") + QStringLiteral("\n\n") + strings.str("put copy back");
    const int answer = application.MessageBox(question, strings.str("warning"), mb::YesNoCancel | mb::IconQuestion);
    if (answer == mb::IdNo) { // deleting the only copy of the old text is a choice of its own
        DiscardBackup(path);
        return;
    }
    if (answer != mb::IdYes)
        return;
    try {
        RestoreBackup(path);
    } catch (const EFileError &e) { // the copy stays for another time
        application.MessageBox(strings.str("can't save") + QLatin1Char(' ') + path.shown() + QStringLiteral(".\n") +
                                   QString::fromStdString(e.what()),
                               strings.str("error"), mb::Ok | mb::IconError);
    }
}
