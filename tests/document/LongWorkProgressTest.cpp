// Opening, saving, a whole-text conversion and Replace All on a large text
// show how far they are in the status bar, and leave no bar behind.

#include "support/FormFixture.h"
#include "support/TempDir.h"

#include "platform/FindReplaceDialog.h"
#include "platform/LongWork.h"
#include "platform/StatusBar.h"

#include <QProgressBar>
#include <QStatusBar>

#include <vector>

namespace {

class LongWorkProgress : public FormFixture {
protected:
    int savedDelay = TLongWork::DelayMs;
    std::vector<int> shown;
    QProgressBar *bar = nullptr;

    void SetUp() override {
        FormFixture::SetUp();
        TLongWork::DelayMs = 0; // as if every step came after half a second
        bar = TLongWork::ProgressBarOf(form.get());
        QObject::connect(bar, &QProgressBar::valueChanged, [this](int value) {
            EXPECT_TRUE(bar->isVisibleTo(form.get()));
            shown.push_back(value);
        });
    }
    void TearDown() override {
        TLongWork::DelayMs = savedDelay;
        FormFixture::TearDown();
    }

    // 12 MB of short lines, each with an "a" to replace.
    static std::string bigText() {
        std::string text;
        while (text.size() < (size_t(12) << 20))
            text += "a line of text\r\n";
        return text;
    }

    void expectProgressShownThenGone(const char *what) {
        EXPECT_GE(shown.size(), 2u) << what;
        EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end())) << what;
        EXPECT_TRUE(bar->isHidden()) << what;
        EXPECT_TRUE(form->StatusBar->isHidden()) << what; // hidden at the start, hidden again
        shown.clear();
    }
};

TEST_F(LongWorkProgress, OpenConvertAndReplaceAllShowTheirProgress) {
    QTemporaryDir dir;
    const std::string text = bigText();
    writeBytes(dir.filePath("big.txt"), text);
    ASSERT_TRUE(form->StatusBar->isHidden());

    ASSERT_TRUE(form->Document->OpenDocument(dir.filePath("big.txt")));
    EXPECT_EQ(edit().GetTextLen(), int(text.size()));
    expectProgressShownThenGone("open");

    form->EditConvertTo8->Execute();
    EXPECT_EQ(edit().GetTextLen(), int(text.size()));
    expectProgressShownThenGone("conversion");

    form->EditConvert8ToWin->Execute();
    ASSERT_EQ(edit().Text(), text);
    shown.clear();
    edit().SetSelStart(0);
    form->ReplaceDialog1->setFindText("a");
    form->ReplaceDialog1->setReplaceText("A");
    dialogs.messageAnswers.push_back(mb::IdOk); // the count of replacements
    form->ReplaceDialog1Replace(true);
    EXPECT_EQ(edit().Text().substr(0, 16), "A line of text\r\n");
    expectProgressShownThenGone("replace all");
}

TEST_F(LongWorkProgress, SavingShowsItsProgress) {
    QTemporaryDir dir;
    const std::string text = bigText();
    writeBytes(dir.filePath("big.txt"), text);
    ASSERT_TRUE(form->Document->OpenDocument(dir.filePath("big.txt")));
    shown.clear();
    edit().SetSelStart(0);
    edit().SetSelText("typed ");
    ASSERT_TRUE(form->Document->SaveDocument(dir.filePath("big.txt")));
    EXPECT_EQ(readBytes(dir.filePath("big.txt")), "typed " + text);
    expectProgressShownThenGone("save");
}

} // namespace
