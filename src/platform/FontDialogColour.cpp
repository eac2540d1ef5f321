/*
 * Keeps three things in step: the caller's colour variable, the swatch on an added button and the
 * text colour of the font dialog's sample. Swatch and sample take the starting colour when the
 * button is added. An accepted choice is stored in the variable first, then both are redrawn from
 * it.
 */
#include "platform/FontDialogColour.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

namespace {

QIcon swatch(const QColor &colour) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QColor(Qt::gray));
    painter.setBrush(colour);
    // The one-pixel outline reaches one pixel past the size given, so 15 by 15 covers the whole 16
    // by 16 pixmap.
    painter.drawRect(0, 0, 15, 15);
    return QIcon(pixmap);
}

// The sample text: the one line edit inside a group box that holds nothing
// else to type into (the face, style and size fields stand on their own).
QLineEdit *sampleOf(QFontDialog &dialog) {
    for (QGroupBox *box : dialog.findChildren<QGroupBox *>()) {
        const QList<QLineEdit *> edits = box->findChildren<QLineEdit *>();
        if (edits.size() == 1)
            return edits.front();
    }
    // showIn ignores a null sample, so a dialog without such a box still gets a working button.
    return nullptr;
}

void showIn(QLineEdit *sample, const QColor &colour) {
    if (!sample)
        return;
    QPalette palette = sample->palette();
    palette.setColor(QPalette::Text, colour);
    sample->setPalette(palette);
}

} // namespace

QPushButton *AddColourChoice(QFontDialog &dialog, QColor &colour) {
    auto *buttons = dialog.findChild<QDialogButtonBox *>();
    auto *button = new QPushButton(QCoreApplication::translate("TQtDialogs", "&Colour..."));
    button->setObjectName(QStringLiteral("colourButton"));
    button->setAutoDefault(false);
    button->setIcon(swatch(colour));
    if (buttons)
        buttons->addButton(button, QDialogButtonBox::ActionRole);
    else
        button->setParent(&dialog);
    QLineEdit *sample = sampleOf(dialog);
    showIn(sample, colour);
    // The colour is captured by reference and written on a later click, so the caller's variable
    // must outlive the dialog.
    QObject::connect(button, &QPushButton::clicked, &dialog, [&dialog, &colour, button, sample] {
        const QColor chosen = QColorDialog::getColor(colour, &dialog);
        if (!chosen.isValid())
            return; // cancelled
        colour = chosen;
        button->setIcon(swatch(colour));
        showIn(sample, colour);
    });
    return button;
}
