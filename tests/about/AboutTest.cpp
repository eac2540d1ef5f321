// The About box: how it closes, what its links open, and that it keeps its
// own texts whatever language is loaded.

#include "support/FormFixture.h"

#include "about/AboutForm.h"
#include "platform/ProgramIcon.h"

#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

namespace {

// Each test finds the About box already made and may look at it through form->AboutForm or put it
// up with showAbout. Opening a link is replaced by a recorder, so a test never starts a browser or
// a mail program.
class About : public FormFixture {
protected:
    void SetUp() override {
        FormFixture::SetUp();
        // The lambda reads openable when a link is clicked, not here, so a test can still change
        // it after set-up. The target is noted in either case, also when the link is then said not
        // to open.
        form->AboutForm->OpenLink = [this](const QString &target) {
            opened << target;
            return openable;
        };
    }

    // Shows the box through Help > About and runs check while it is up.
    // Returns the box's result.
    int showAbout(const std::function<void(TAboutForm &)> &check) {
        // The answer has to be queued before the action runs, because the box is shown and
        // answered inside Execute. It holds check by reference, so it must be used up before
        // showAbout returns.
        dialogs.modalAnswers.push_back([&check](QDialog *dialog) {
            auto &box = *static_cast<TAboutForm *>(dialog);
            check(box);
            return dialog->result();
        });
        form->HelpAbout->Execute();
        // Exactly one modal form is allowed, so a test that shows the box more than once has to
        // clear modalForms before each call.
        EXPECT_EQ(dialogs.modalForms.size(), 1u);
        // With no box shown the result is -1, which is neither Rejected (0) nor Accepted (1), so
        // it can't pass for a real answer.
        return dialogs.modalForms.empty() ? -1 : form->AboutForm->result();
    }

    // Sends the key straight to target, whatever has the focus. Qt hands a key that a widget
    // ignores on to its parent, which is how Esc sent to a label gets to the box. The target must
    // survive its own key press, as the release follows even if the box has closed.
    static void key(QWidget *target, int key) {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(target, &down);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(target, &up);
    }

    // Presses and releases the left button at the centre of the widget. The release carries
    // NoButton as its held buttons, since Qt gives the state after the event.
    static void click(QWidget *target) {
        const QPointF at(target->width() / 2.0, target->height() / 2.0);
        const QPointF global = target->mapToGlobal(at);
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &release);
    }

    // Gives null if the box has no such button; the callers use the result unchecked.
    static QPushButton *okButton(TAboutForm &box) { return box.findChild<QPushButton *>(QStringLiteral("BitBtn1")); }

    // The title comes first, then each label as name=text, then the button. The names make a
    // failed comparison show which label changed, and two lists can be compared directly as long
    // as the box keeps the same children.
    static QStringList texts(TAboutForm &box) {
        QStringList out{box.windowTitle()};
        for (const QLabel *label : box.findChildren<QLabel *>())
            out << label->objectName() + QLatin1Char('=') + label->text();
        out << okButton(box)->text();
        return out;
    }

    QStringList opened;
    bool openable = true; // what opening a link gives
};

TEST_F(About, EscEnterAndOkClose) {
    struct Case {
        const char *name;
        std::function<void(TAboutForm &)> close;
        int result;
    };
    const Case cases[] = {
        {"Esc on the button", [](TAboutForm &box) { key(okButton(box), Qt::Key_Escape); }, QDialog::Rejected},
        {"Esc on a label", [](TAboutForm &box) { key(box.findChild<QLabel *>("Label1"), Qt::Key_Escape); },
         QDialog::Rejected},
        {"Enter on the button", [](TAboutForm &box) { key(okButton(box), Qt::Key_Return); }, QDialog::Accepted},
        {"Enter on the box", [](TAboutForm &box) { key(&box, Qt::Key_Enter); }, QDialog::Accepted},
        {"OK clicked", [](TAboutForm &box) { okButton(box)->click(); }, QDialog::Accepted},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The same box is shown for each case, and showAbout expects to find a single entry.
        dialogs.modalForms.clear();
        bool closed = false;
        const int result = showAbout([&](TAboutForm &box) {
            // ASSERT leaves only this lambda, not the test. closed then stays false, so the check
            // after showAbout fails as well.
            ASSERT_TRUE(box.isVisible());
            // Wipes the result of the case before, so that an Accepted left over from it can't
            // pass for this one.
            box.setResult(-1);
            c.close(box);
            closed = !box.isVisible();
        });
        EXPECT_TRUE(closed);
        EXPECT_EQ(result, c.result);
    }
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(About, LinksOpenTheirTargetsAndTheBoxStays) {
    QString web, mail;
    showAbout([&](TAboutForm &box) {
        auto *webLabel = box.findChild<QLabel *>(QStringLiteral("Label4"));
        auto *mailLabel = box.findChild<QLabel *>(QStringLiteral("Label5"));
        web = webLabel->text();
        mail = mailLabel->text();
        click(webLabel);
        click(mailLabel);
        // Checked before the close below, which would hide the box whatever the links had done.
        EXPECT_TRUE(box.isVisible());
        box.close();
    });
    EXPECT_FALSE(web.contains(QLatin1Char(':')));
    EXPECT_EQ(opened, (QStringList{QStringLiteral("http://") + web, QStringLiteral("mailto:") + mail}));
}

TEST_F(About, ALinkThatCannotBeOpenedSaysSo) {
    openable = false;
    // Queued before the click, because the message comes up while the click is still being
    // handled.
    dialogs.messageAnswers.push_back(mb::IdOk);
    showAbout([&](TAboutForm &box) {
        click(box.findChild<QLabel *>(QStringLiteral("Label5")));
        EXPECT_TRUE(box.isVisible());
        box.close();
    });
    // Has to be an ASSERT: the checks below read messages[0], which doesn't exist if nothing was
    // shown.
    ASSERT_EQ(dialogs.messages.size(), 1u);
    // What failed, the address, and why: the same words as for a link in the text.
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("The link could not be opened:\nmailto:") +
                                            QLatin1String(TAboutForm::MailAddress) +
                                            QStringLiteral("\nNo program on this system opens links that start with mailto:"));
    EXPECT_EQ(dialogs.messages[0].caption, "Error!");
    EXPECT_EQ(dialogs.messages[0].flags, unsigned(mb::Ok | mb::IconError));
    // The message belongs to the box and not to the main form, which is blocked while the box is
    // up.
    EXPECT_EQ(dialogs.messages[0].owner, form->AboutForm);
}

TEST_F(About, FormAsDesigned) {
    TAboutForm &box = *form->AboutForm;
    EXPECT_EQ(box.windowTitle(), QStringLiteral("Quillery"));
    // The designed size is the smallest; the box is as large as its texts need.
    EXPECT_GE(box.width(), 248);
    EXPECT_GE(box.height(), 150);
    // Equal limits mean that the user can't resize the box.
    EXPECT_EQ(box.minimumSize(), box.maximumSize());
    const Qt::WindowFlags flags = box.windowFlags();
    EXPECT_TRUE(flags & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);

    EXPECT_EQ(box.findChild<QLabel *>(QStringLiteral("Label1"))->text(), QStringLiteral("Quillery v1.4"));
    EXPECT_TRUE(box.findChild<QLabel *>(QStringLiteral("Label1"))->font().bold());

    // The emblem is the program's own icon.
    const QPixmap emblem = box.findChild<QLabel *>(QStringLiteral("Image1"))->pixmap();
    // Pixmaps have no comparison by content, so both are turned into images. The icon is requested
    // at the box's pixel ratio, because on a screen with ratio 2 a 32 by 32 icon can hold 64 by 64
    // pixels and would differ from one made for ratio 1.
    EXPECT_EQ(emblem.toImage(), ProgramIcon().pixmap(QSize(32, 32), box.devicePixelRatioF()).toImage());

    // Labels read no markup; only the OK button takes the focus; every label
    // fits inside the box.
    for (QWidget *child : box.findChildren<QWidget *>()) {
        SCOPED_TRACE(child->objectName().toStdString());
        // Comparing the two conditions checks both directions: BitBtn1 must take the focus, and a
        // child with another name must not.
        EXPECT_EQ(child->focusPolicy() != Qt::NoFocus, child->objectName() == QLatin1String("BitBtn1"));
        if (auto *label = qobject_cast<QLabel *>(child)) {
            EXPECT_EQ(label->textFormat(), Qt::PlainText);
            EXPECT_TRUE(label->toolTip().isEmpty());
            // QRect::right() is the last column inside the rectangle, so in a box 248 wide a label
            // may reach 247. bottom() works the same way for rows.
            EXPECT_LE(label->geometry().right(), box.width() - 1);
            EXPECT_GE(label->width(), label->sizeHint().width());
            EXPECT_GE(label->height(), label->sizeHint().height());
        }
        EXPECT_LE(child->geometry().bottom(), box.height() - 1);
    }
    EXPECT_TRUE(okButton(box)->isDefault());
    for (const char *link : {"Label4", "Label5"}) {
        const QLabel *label = box.findChild<QLabel *>(QLatin1String(link));
        EXPECT_EQ(label->cursor().shape(), Qt::PointingHandCursor);
        EXPECT_TRUE(label->font().underline());
        EXPECT_EQ(label->palette().color(label->foregroundRole()), box.palette().color(QPalette::Link));
    }
}

TEST_F(About, LinksTakeThePalettesLinkColourAndTextsFitAnyFont) {
    TAboutForm &box = *form->AboutForm;
    QPalette dark = box.palette();
    dark.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
    dark.setColor(QPalette::WindowText, QColor(0xEE, 0xEE, 0xEE));
    dark.setColor(QPalette::Link, QColor(0x80, 0xC0, 0xFF));
    // A palette set on the box passes down to its children, so the labels must follow the new link
    // colour without being made again. A colour fixed on a label would stay and fail here.
    box.setPalette(dark);
    for (const char *link : {"Label4", "Label5"}) {
        const QLabel *label = box.findChild<QLabel *>(QLatin1String(link));
        EXPECT_EQ(label->palette().color(label->foregroundRole()), QColor(0x80, 0xC0, 0xFF)) << link;
    }

    // A large system font: the box grows, nothing is cut.
    QFont large = box.font();
    // Needs a font sized in points: 9 becomes 18, but a font sized in pixels reports -1.
    large.setPointSize(large.pointSize() * 2);
    box.setFont(large);
    EXPECT_GT(box.width(), 248);
    EXPECT_GT(box.height(), 150);
    for (QLabel *label : box.findChildren<QLabel *>()) {
        // A label without text, such as one that holds only a picture, has nothing that a larger
        // font could cut.
        if (label->text().isEmpty())
            continue;
        SCOPED_TRACE(label->objectName().toStdString());
        EXPECT_GE(label->width(), label->sizeHint().width());
        EXPECT_LE(label->geometry().right(), box.width() - 1);
        EXPECT_LE(label->geometry().bottom(), box.height() - 1);
    }
    auto *ok = box.findChild<QPushButton *>(QStringLiteral("BitBtn1"));
    EXPECT_GE(ok->height(), ok->sizeHint().height());
    EXPECT_LE(ok->geometry().bottom(), box.height() - 1);
}

TEST_F(About, NoLanguageKeyReachesIt) {
    const QStringList before = texts(*form->AboutForm);
    form->Language.LoadLanguageFile(QStringLiteral(QUILLERY_LANG_DIR "/russian.lng"));
    // Proves that the language was really loaded. Without it, a file that failed to load would
    // leave the box unchanged and the test would pass for nothing.
    ASSERT_EQ(form->File1->title(), QString::fromUtf8("&Файл"));
    EXPECT_EQ(texts(*form->AboutForm), before);
}

} // namespace
