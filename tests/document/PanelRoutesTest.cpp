// The code-page and size panels of the status bar are right as soon as a
// document comes in or its page changes, whichever road it took: New, Open,
// a recent file, a drop, the command line, Read as, Save in, Save As and a
// reload of a file changed on disk.

#include "support/FormFixture.h"
#include "support/Iconv.h"
#include "support/TempDir.h"
#include "support/WaitFor.h"

#include "codepage/FileCodePage.h"
#include "document/StatusPanels.h"
#include "document/StatusText.h"
#include "platform/StatusBar.h"
#include "recovery/DocumentRecovery.h"
#include "recovery/NoticeBar.h"

#include <QFileInfo>
#include <QPushButton>

#include <functional>

namespace {

using testsupport::runIconv;

const std::string kProse = "Привет, мир! Как твои дела? Вот новый рабочий документ.\r\nВторой абзац идет тут.";
const TFileCodePage &page(const char *key) { return *FindFileCodePage(key); }

class PanelRoutes : public FormFixture {
protected:
    QString file(const char *name, const std::string &bytes) {
        const QString path = exePath() + QLatin1String(name);
        writeBytes(path, bytes);
        return path;
    }
    QString panel(int index) { return form->StatusBar->PanelText(index); }
    // The panels as a file of these bytes in this page shows them.
    void expectPanels(const QString &pageName, std::int64_t bytes) {
        EXPECT_EQ(panel(TStatusPanels::FilePage), pageName);
        EXPECT_EQ(panel(TStatusPanels::Size), SizePanelText(bytes));
    }
    const std::string koi = runIconv("UTF-8", "KOI8-R", kProse);
    const std::string utf8 = kProse + " \xE2\x86\x92";
};

TEST_F(PanelRoutes, NewOpenRecentAndDropShowTheirDocumentsPageAndSize) {
    const QString koiFile = file("koi.txt", koi);
    const QString utf8File = file("utf8.txt", utf8);
    form->show();
    const struct {
        const char *route;
        std::function<void()> run;
        QString pageName;
        std::int64_t bytes;
    } routes[] = {
        {"Open", [&] { ASSERT_TRUE(form->Document->OpenDocument(koiFile)); }, QStringLiteral("KOI8-R"),
         std::int64_t(koi.size())},
        {"New", [&] { form->Document->NewDocument(); }, QStringLiteral("Windows-1251"), 0},
        {"Open dialog",
         [&] {
             dialogs.openAnswers.push_back([&](TFileDialogState &state) {
                 state.fileName = utf8File;
                 return true;
             });
             form->FileOpen->Execute();
         },
         QStringLiteral("UTF-8"), std::int64_t(utf8.size())},
        {"recent file", [&] { form->Document->OpenRecentFile(FilePath(koiFile)); }, QStringLiteral("KOI8-R"),
         std::int64_t(koi.size())},
        {"drop",
         [&] {
             form->FormFilesDropped({utf8File});
             QCoreApplication::processEvents();
         },
         QStringLiteral("UTF-8"), std::int64_t(utf8.size())},
    };
    for (const auto &r : routes) {
        SCOPED_TRACE(r.route);
        r.run();
        expectPanels(r.pageName, r.bytes);
    }
}

TEST_F(PanelRoutes, TheCommandLinesFileShowsItsPageAndSizeAtTheFirstShow) {
    const QString koiFile = file("koi.txt", koi);
    create({QStringLiteral("quillery"), koiFile});
    form->show();
    QCoreApplication::processEvents();
    ASSERT_EQ(form->Document->CurrentFileName.name(), koiFile);
    expectPanels(QStringLiteral("KOI8-R"), std::int64_t(koi.size()));
}

TEST_F(PanelRoutes, ReadAsSaveInAndSaveAsShowThePageTheFileIsNowIn) {
    const QString koiFile = file("koi.txt", koi);
    form->show();
    ASSERT_TRUE(form->Document->OpenDocument(koiFile));

    // Read as Windows-1251: the file's own bytes, one a character.
    ASSERT_TRUE(form->Document->ReadAs(Windows1251Page()));
    expectPanels(QStringLiteral("Windows-1251"), std::int64_t(koi.size()));

    // Save in UTF-8: two bytes for each of those letters, before any save.
    form->Document->SaveIn(page("utf-8"));
    const std::string asUtf8 = runIconv("CP1251", "UTF-8", koi);
    expectPanels(QStringLiteral("UTF-8"), std::int64_t(asUtf8.size()));

    // Save As: the new file holds what the panels said.
    const QString saved = exePath() + QStringLiteral("saved.txt");
    dialogs.saveAnswers.push_back([&](TFileDialogState &state) {
        state.fileName = saved;
        return true;
    });
    ASSERT_TRUE(form->Document->SaveDocumentAs());
    EXPECT_EQ(readBytes(saved), asUtf8);
    expectPanels(QStringLiteral("UTF-8"), QFileInfo(saved).size());
}

TEST_F(PanelRoutes, AReloadShowsTheSizeOfTheFileAsItIsNow) {
    const QString koiFile = file("koi.txt", koi);
    form->show();
    ASSERT_TRUE(form->Document->OpenDocument(koiFile));
    const std::string longer = koi + "\r\n" + koi;
    writeBytes(koiFile, longer);
    TNoticeBar &bar = *form->Document->Recovery->Bar;
    ASSERT_TRUE(waitFor([&] { return !bar.isHidden(); }));
    bar.FirstButton->click(); // Reload
    EXPECT_EQ(edit().GetTextLen(), int(longer.size()));
    expectPanels(QStringLiteral("KOI8-R"), std::int64_t(longer.size()));
}

} // namespace
