// Unit About: the About box.

#include "about/AboutForm.h"

#include "platform/FixedDialog.h"
#include "platform/ProgramIcon.h"
#include "platform/ProgramOptions.h"
#include "platform/ShellOpen.h"

#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>

#include <algorithm>

namespace {

// The form's own texts are fixed, but a label never reads its text as markup.
QLabel *makeLabel(QWidget *parent, const char *name, const QString &text, int left, int top) {
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->move(left, top);
    // No layout manages these labels, so each has to be sized to its text by hand.
    label->adjustSize();
    return label;
}

// Only looks like a link: the label holds no target and sends no click signal. eventFilter knows a
// click by comparing the watched widget with Label4 and Label5, so a further link needs its own
// branch there.
QLabel *makeLink(QWidget *parent, const char *name, const char *address, int left, int top) {
    QLabel *label = makeLabel(parent, name, QString::fromLatin1(address), left, top);
    // The palette's link colour, readable on light and dark schemes alike.
    label->setForegroundRole(QPalette::Link);
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
    // makeLabel measured the text before the underline was set, so it is measured again.
    label->adjustSize();
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

} // namespace

TAboutForm::TAboutForm(QWidget *parent)
    : QDialog(parent) {
    MakeFixedDialog(*this, Qt::WindowStaysOnTopHint);
    setObjectName(QStringLiteral("AboutForm"));
    setWindowTitle(QStringLiteral("Quillery"));
    setSizeGripEnabled(false);
    // openTarget calls this without testing it, and calling an empty std::function throws, so
    // whoever replaces it must put in a callable one.
    OpenLink = [](const QString &target) { return ShellOpen(target); };

    // Created first, so it lies under the icon.
    Shape1 = new QFrame(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setGeometry(0, 0, 49, 150);
    Shape1->setFrameShape(QFrame::NoFrame);
    // Without this a child widget does not paint its Window colour, and the grey band would not
    // show.
    Shape1->setAutoFillBackground(true);
    QPalette band = Shape1->palette();
    band.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    Shape1->setPalette(band);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(8, 8, 33, 33);
    Image1->setTextFormat(Qt::PlainText);
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The size is in logical pixels: on a screen with ratio 2 this asks for 64 by 64 physical
    // ones, which keeps the icon sharp.
    Image1->setPixmap(ProgramIcon().pixmap(QSize(32, 32), devicePixelRatioF()));

    Label1 = makeLabel(this, "Label1", QStringLiteral("Quillery v") + ProgramVersion(), 56, 8);
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Label1->adjustSize();
    Label3 = makeLabel(this, "Label3", QStringLiteral("\u00A9 2026 Quillery developers"), 56, 26);
    Label2 = makeLabel(this, "Label2", tr("All rights reserved."), 56, 42);

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameShape(QFrame::HLine);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Bevel1->setGeometry(56, 59, 185, 2);

    Label6 = makeLabel(this, "Label6", tr("Free software, MIT licence"), 56, 63);
    Label4 = makeLink(this, "Label4", WebAddress, 56, 84);
    Label5 = makeLink(this, "Label5", MailAddress, 56, 100);

    BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), tr("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(56, 120, 185, 25);
    BitBtn1->setDefault(true);
    BitBtn1->setFocus();
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

    // Runs only now because it reads and places every label, the line and the button.
    arrange();

    // findChildren returns just the controls that exist at this moment; one created later would
    // need the filter installed separately.
    installEventFilter(this);
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
}

// Works from the designed numbers, not from the current geometry, so it can run again after each
// font change and also shrink the box back.
void TAboutForm::arrange() {
    // The designed places are the smallest ones; a larger font or longer
    // text moves what follows down and widens the box, so nothing is cut.
    constexpr int Left = 56, Right = 7;
    int width = 248;
    // The widest label sets the width: one of 200 pixels gives 56 + 200 + 7 = 263 and a column of
    // 200. Short labels leave 248 and a column of 185.
    for (QLabel *label : {Label1, Label3, Label2, Label6, Label4, Label5}) {
        label->adjustSize();
        width = std::max(width, Left + label->width() + Right);
    }
    const int column = width - Left - Right;
    int y = 0;
    // y is the bottom of what was placed last, so the calls must go from top to bottom. If Label1
    // is 20 high it ends at 28, and Label3 goes to 28 instead of 26.
    auto place = [&](QWidget *w, int designedTop, int height) {
        y = std::max(designedTop, y);
        // Only the line and the button fill the column. Labels keep their own width, so a link
        // reacts on its text and not on the empty space beside it.
        w->setGeometry(Left, y, w == Bevel1 || w == BitBtn1 ? column : w->width(), height);
        y += height;
    };
    place(Label1, 8, Label1->height());
    place(Label3, 26, Label3->height());
    place(Label2, 42, Label2->height());
    place(Bevel1, 59, 2);
    place(Label6, 63, Label6->height());
    // Keeps a gap when the texts above have run down; otherwise the designed top of 84 absorbs it.
    y += 4;
    place(Label4, 84, Label4->height());
    place(Label5, 100, Label5->height());
    y += 4;
    place(BitBtn1, 120, std::max(25, BitBtn1->sizeHint().height()));
    // With nothing moved, the button ends at 120 + 25 = 145, and the margin of 5 gives the
    // designed 150.
    const int height = std::max(150, y + 5);
    Shape1->setGeometry(0, 0, 49, height);
    setFixedSize(width, height);
}

void TAboutForm::changeEvent(QEvent *event) {
    QDialog::changeEvent(event);
    // Change events can arrive while the constructor is still running. BitBtn1 starts as null and
    // is created last, so once it is set the other controls exist too.
    if (BitBtn1 && (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange))
        arrange();
}

void TAboutForm::FormKeyPress(QChar key) {
    if (key.unicode() == 27)
        close();
}

void TAboutForm::openTarget(const QString &target) {
    if (!OpenLink(target) && OnLinkError)
        OnLinkError(target);
}

// The target is built from the constant the label shows, so the two cannot drift apart.
void TAboutForm::Label4Click() { openTarget(QStringLiteral("http://") + QLatin1String(WebAddress)); }

void TAboutForm::Label5Click() { openTarget(QStringLiteral("mailto:") + QLatin1String(MailAddress)); }

bool TAboutForm::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Shift+Escape still closes the box; with Ctrl or Alt the key goes on to the controls.
        if (key->key() == Qt::Key_Escape && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            FormKeyPress(QChar(27));
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonRelease && (watched == Label4 || watched == Label5)) {
        // A click: pressed and released over the link with the left button.
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const auto *label = static_cast<QWidget *>(watched);
        // The pressed widget gets the release even when the mouse has left it, so dragging off the
        // link before letting go opens nothing.
        if (mouse->button() == Qt::LeftButton && label->rect().contains(mouse->position().toPoint())) {
            if (watched == Label4)
                Label4Click();
            else
                Label5Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
