// The system's language in what the platform shows by itself: the find and
// replace dialogs, the buttons of the questions, the status bar's unit and
// the page-setup dialog's "mm". The language file still wins where both speak.

#include "platform/Translations.h"

#include "document/DocumentSession.h"
#include "document/StatusText.h"
#include "lang/UiStrings.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/FindReplaceDialog.h"
#include "platform/PrinterSetupDialog.h"
#include "editor/RichEditEx.h"
#include "print/PageSetupForm.h"
#include "shell/MainForm.h"
#include "support/StateFolders.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Builds dialogs, the save question and the status bar's size text under a given locale and
// compares their wording. The locale is passed in, so the machine's own language does not decide
// the result. Each test creates its TTranslations before the widgets it checks, and the translated
// words last only as long as that object lives. The two helpers build their widgets anew at each
// call and hand back plain strings, so they report whatever translation is in force at that
// moment.
const QLocale Russian(QLocale::Russian, QLocale::Russia);
const QLocale English(QLocale::English, QLocale::UnitedStates);

struct Shown {
    QString title, findWhat, findNext, cancel, replaceAll;
};

Shown replaceDialogTexts() {
    TReplaceDialog dialog;
    // The find-what label is taken by position, so it has to stay the first QLabel among the
    // dialog's children.
    return {dialog.windowTitle(), dialog.findChildren<QLabel *>().value(0)->text(),
            dialog.findNextButton()->text(), dialog.cancelButton()->text(), dialog.replaceAllButton()->text()};
}

// The buttons of the save question, as the real message box shows them,
// answered with Cancel.
QStringList saveQuestionButtons() {
    // Declared first and therefore destroyed last, after the form that uses it.
    StateFolders state; // the window's journal goes there
    QTemporaryDir exeDir;
    TQtDialogs dialogs;
    TApplication app(dialogs);
    TForm1 form(app, {exeDir.path() + QLatin1Char('/'), {QStringLiteral("quillery")}});
    form.RichEdit->SetText("changed");
    // Set by hand so that CloseDocument has unsaved changes to ask about.
    form.RichEdit->SetModified(true);

    QStringList texts;
    QTimer answer; // lives only as long as this question
    answer.setSingleShot(true);
    // CloseDocument does not return while the question is open, so the answer has to come from
    // inside the box's own event loop. The timer is started beforehand and fires once that loop
    // runs.
    QObject::connect(&answer, &QTimer::timeout, [&texts] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        // A fixed order, whatever order the platform's style lays the buttons out in.
        for (auto which : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
            texts << box->button(which)->text();
        // The click ends the question, so the texts are read before it.
        box->button(QMessageBox::Cancel)->click();
    });
    answer.start(0);
    EXPECT_FALSE(form.Document->CloseDocument()); // Cancel keeps the document
    // The timer is spent by now, so nothing unsaved may be left that could raise a second
    // question.
    form.RichEdit->SetModified(false);
    return texts;
}

TEST(Translations, RussianSystemGivesRussianStandInsOfSystemDialogs) {
    TTranslations translations(Russian);
    // Stops here if the translation did not load, instead of reporting each text below as wrong.
    ASSERT_TRUE(translations.hasOwnTranslation());

    const Shown replace = replaceDialogTexts();
    EXPECT_EQ(replace.title, QStringLiteral("Заменить"));
    EXPECT_EQ(replace.findWhat, QStringLiteral("&Что:"));
    EXPECT_EQ(replace.findNext, QStringLiteral("&Найти далее"));
    EXPECT_EQ(replace.cancel, QStringLiteral("Отмена"));
    EXPECT_EQ(replace.replaceAll, QStringLiteral("Заменить &все"));
    EXPECT_EQ(TFindDialog().windowTitle(), QStringLiteral("Найти"));
    QPrinter printer;
    EXPECT_EQ(TPrinterSetupDialog(printer).windowTitle(), QStringLiteral("Настройка принтера"));

    EXPECT_EQ(saveQuestionButtons(), (QStringList{QStringLiteral("&Да"), QStringLiteral("&Нет"), QStringLiteral("Отмена")}));
}

TEST(Translations, WithoutATranslationEverythingStaysEnglish) {
    {
        TTranslations translations(English);
        EXPECT_FALSE(translations.hasOwnTranslation());
        const Shown replace = replaceDialogTexts();
        EXPECT_EQ(replace.title, QStringLiteral("Replace"));
        EXPECT_EQ(replace.findNext, QStringLiteral("&Find Next"));
        EXPECT_EQ(replace.cancel, QStringLiteral("Cancel"));
        EXPECT_EQ(saveQuestionButtons(), (QStringList{QStringLiteral("&Yes"), QStringLiteral("&No"), QStringLiteral("Cancel")}));
        EXPECT_EQ(SizePanelText(2).toStdString(), "2 bytes");
    }
    // A Russian translation gone again takes its words with it.
    { TTranslations translations(Russian); }
    // This dialog is built after the Russian object was destroyed, so it must show the built-in
    // words.
    EXPECT_EQ(replaceDialogTexts().findNext, QStringLiteral("&Find Next"));
    EXPECT_EQ(SizePanelText(2).toStdString(), "2 bytes");
}

TEST(Translations, TheStatusBarUnitTakesTheRussianPluralForm) {
    TTranslations translations(Russian);
    // Numbers ending in 2 to 4 take "байта", except those ending in 12 to 14: 22 and 1002 do, 12
    // does not. The last case ends in 32 and so takes it too.
    const std::pair<std::int64_t, const char *> cases[] = {
        {0, "0 байт"},   {1, "1 байт"},       {2, "2 байта"},          {4, "4 байта"},
        {5, "5 байт"},   {11, "11 байт"},     {12, "12 байт"},         {21, "21 байт"},
        {22, "22 байта"}, {1000, "1 000 байт"}, {1002, "1 002 байта"}, {2147483632, "2 147 483 632 байта"},
    };
    for (const auto &[length, text] : cases)
        EXPECT_EQ(SizePanelText(length), QString::fromUtf8(text)) << length;
}

TEST(Translations, PageSetupShowsMillimetresInRussianAndTheLanguageFileWins) {
    TTranslations translations(Russian);
    TUiStrings strings;
    // Only the title gets an entry, so the "mm" labels have nothing but the translation to go by.
    strings.set("page setup w", "Page setup from the language file");
    TPSForm form(strings);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Параметры страницы"));
    form.FormShow();
    for (QLabel *mm : {form.Label1, form.Label2, form.Label3, form.Label4})
        EXPECT_EQ(mm->text(), QStringLiteral("мм"));
    // The title is the translation's until FormShow runs, which puts the language file's text over
    // it.
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Page setup from the language file"));
}

} // namespace
