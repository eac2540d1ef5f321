// Nothing is cut: every dialog holds its captions in the Russian texts, with
// the usual font and a much larger one.

#include "support/FormFixture.h"

#include "about/AboutForm.h"
#include "convert/CaseForm.h"
#include "platform/FindReplaceDialog.h"
#include "platform/StatusBar.h"
#include "print/PageSetupForm.h"
#include "search/GoToForm.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Opens the program's dialogs with the Russian language file loaded and measures their laid-out
// controls. Each test sets the language, and in one case the font, then calls checkAll, which runs
// the commands one after another. Modal forms are measured from a callback while the command is
// still running; Find and Replace are measured directly between execute and hide. Both routes end
// in expectNothingCut, which collects a dialog's controls and compares their geometry with the
// text they show.
QString withoutMnemonic(QString text) {
    // After a removal the index still moves on, so the character behind the ampersand is kept even
    // if it is one itself: "&File" gives "File", and "A && B" gives "A & B".
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == QLatin1Char('&'))
            text.remove(i, 1);
    return text;
}

// The controls whose text must show whole and which must not run into
// each other.
QList<QWidget *> captioned(QWidget &dialog) {
    QList<QWidget *> out;
    // Direct children only, so their geometries share the dialog's coordinates and can be compared
    // with its rect and with each other.
    for (QObject *child : dialog.children()) {
        auto *w = qobject_cast<QWidget *>(child);
        if (!w || w->isWindow() || w->isHidden())
            continue;
        // The findChild test also takes in composite controls that hold a line edit inside them.
        if (qobject_cast<QLabel *>(w) || qobject_cast<QAbstractButton *>(w) || qobject_cast<QLineEdit *>(w)
            || w->findChild<QLineEdit *>())
            out << w;
    }
    return out;
}

QString textOf(const QWidget *w) {
    if (auto *label = qobject_cast<const QLabel *>(w))
        return label->buddy() ? withoutMnemonic(label->text()) : label->text();
    if (auto *button = qobject_cast<const QAbstractButton *>(w))
        return withoutMnemonic(button->text());
    // An empty result makes the needed width 0 and skips the height check, but the bounds and
    // overlap checks still apply.
    return {};
}

void expectNothingCut(QWidget &dialog) {
    SCOPED_TRACE(dialog.objectName().toStdString() + " " + dialog.windowTitle().toStdString());
    const QList<QWidget *> controls = captioned(dialog);
    ASSERT_FALSE(controls.isEmpty());
    for (QWidget *w : controls) {
        SCOPED_TRACE(textOf(w).toStdString());
        const QFontMetrics fm(w->font());
        int need = fm.horizontalAdvance(textOf(w));
        if (auto *button = qobject_cast<QAbstractButton *>(w); button && !button->icon().isNull())
            need += button->iconSize().width();
        EXPECT_GE(w->width(), need);
        if (!textOf(w).isEmpty())
            EXPECT_GE(w->height(), fm.height());
        EXPECT_TRUE(dialog.rect().contains(w->geometry())) << w->x() << "," << w->y() << " " << w->width()
                                                           << "x" << w->height();
        for (QWidget *other : controls)
            if (other != w)
                EXPECT_FALSE(w->geometry().intersects(other->geometry())) << textOf(other).toStdString();
    }
}

class DialogFit : public FormFixture {
protected:
    // Read when the fixture is constructed, before a test body can change the application-wide
    // font that TearDown restores.
    QFont normal = QApplication::font();

    void TearDown() override {
        QApplication::setFont(normal);
        FormFixture::TearDown();
    }

    void checkAll() {
        // The modal forms show as the program shows them, and are checked while up.
        auto check = [](QDialog *d) {
            QCoreApplication::processEvents();
            expectNothingCut(*d);
            return int(QDialog::Rejected);
        };
        // Queued before the command runs, because the form is up only during that call.
        dialogs.modalAnswers.push_back(check);
        form->EditChangeCaseExecute();
        dialogs.modalAnswers.push_back(check);
        form->SearchGoToPositionExecute();
        dialogs.modalAnswers.push_back(check);
        form->FilePageSetupExecute();
        dialogs.modalAnswers.push_back(check);
        form->HelpAboutExecute();
        // The cast gives both list elements one type, which a braced list in a range-for needs.
        for (TFindDialog *d : {form->FindDialog1, static_cast<TFindDialog *>(form->ReplaceDialog1)}) {
            d->execute();
            QCoreApplication::processEvents();
            expectNothingCut(*d);
            d->hide();
        }
        // The size panel holds the largest size a text can have.
        const QString widest = QStringLiteral("2 147 483 632 bytes");
        EXPECT_GE(form->StatusBar->PanelWidth(2), form->StatusBar->fontMetrics().horizontalAdvance(widest));
    }
};

TEST_F(DialogFit, RussianTextsFitEveryDialog) {
    form->Language.LoadLanguageFile(QStringLiteral(QUILLERY_LANG_DIR "/russian.lng"));
    showAndFocus();
    edit().SetText("text");
    edit().SelectAll(); // Change Case needs a selection
    checkAll();
}

TEST_F(DialogFit, RussianTextsFitEveryDialogInALargeFont) {
    QFont large = normal;
    // A 10 point font becomes 16 point, and is in place before checkAll opens the dialogs.
    large.setPointSizeF(normal.pointSizeF() * 1.6);
    QApplication::setFont(large);
    form->Language.LoadLanguageFile(QStringLiteral(QUILLERY_LANG_DIR "/russian.lng"));
    showAndFocus();
    edit().SetText("text");
    edit().SelectAll();
    checkAll();
}

} // namespace
