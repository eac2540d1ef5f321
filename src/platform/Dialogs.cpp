#include "platform/Dialogs.h"

#include "platform/FixedDialog.h"
#include "platform/FontDialogColour.h"
#include "platform/PrinterSetupDialog.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QLayout>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPointer>
#include <QPrinter>
#include <QScreen>
#include <QPushButton>

namespace {

// "Desc|pattern|Desc|pattern" to Qt's name filters. "*.*" means every file
// where the dialog came from; on this platform that is "*".
QStringList nameFilters(const QString &filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1String("*.*"), QLatin1String("*"));
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        QString description = parts[i];
        const int paren = description.indexOf(QLatin1Char('('));
        if (paren > 0)
            description = description.left(paren).trimmed();
        out << QStringLiteral("%1 (%2)").arg(description, patterns);
    }
    return out;
}

bool runFileDialog(QWidget *owner, TFileDialogState &state, QFileDialog::AcceptMode mode) {
    QFileDialog dialog(owner);
    dialog.setAcceptMode(mode);
    // The document session asks before a file is replaced, about the name
    // the extension rule makes of the one chosen here.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    const QStringList filters = nameFilters(state.filter);
    dialog.setNameFilters(filters);
    if (state.filterIndex >= 1 && state.filterIndex <= filters.size())
        dialog.selectNameFilter(filters[state.filterIndex - 1]);
    if (!state.initialDir.isEmpty())
        dialog.setDirectory(state.initialDir);
    if (!state.fileName.isEmpty())
        dialog.selectFile(state.fileName);
    if (!state.defaultExt.isEmpty())
        dialog.setDefaultSuffix(state.defaultExt);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    state.fileName = dialog.selectedFiles().constFirst();
    const int index = filters.indexOf(dialog.selectedNameFilter());
    if (index >= 0)
        state.filterIndex = index + 1;
    return true;
}

// A standard button says what Qt's own translation says, unless the program's
// translation has the word: Qt's may not be installed, and the program's
// Russian must not depend on it.
void nameButton(QMessageBox &box, QMessageBox::StandardButton which, const char *text) {
    const QString translated = QCoreApplication::translate("TQtDialogs", text);
    if (translated != QLatin1String(text))
        box.button(which)->setText(translated);
}

// Gives the keyboard back to the window a message box was shown over; left
// to the window manager it may go to the main window instead, where the next
// Esc meant for a dialog would close the program.
void returnFocusTo(QWidget *owner) {
    if (!owner)
        return;
    QWidget *window = owner->window();
    if (!window->isVisible())
        return;
    window->raise();
    window->activateWindow();
}

} // namespace

QString FitMessageText(const QString &text, const QFontMetrics &metrics, int width) {
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &line : lines)
        if (metrics.horizontalAdvance(line) > width)
            line = metrics.elidedText(line, Qt::ElideMiddle, width);
    return lines.join(QLatin1Char('\n'));
}

namespace {

int runMessageBox(QWidget *owner, const QString &text, const QString &caption, unsigned flags) {
    QMessageBox box(owner);
    MakeFixedDialog(box);
    // A size of its own that the window manager may not change: without a
    // largest size it offers to maximise (and minimise) the box.
    box.layout()->setSizeConstraint(QLayout::SetFixedSize);
    box.setTextFormat(Qt::PlainText); // texts carry paths and file contents
    // A long file name would make the box wider than the screen.
    const QScreen *screen = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    const int room = screen ? screen->availableGeometry().width() * 3 / 4 : 1000;
    box.setText(FitMessageText(text, box.fontMetrics(), room));
    box.setWindowTitle(caption);
    switch (flags & 0xF0) {
    case mb::IconError: box.setIcon(QMessageBox::Critical); break;
    case mb::IconQuestion: box.setIcon(QMessageBox::Question); break;
    case mb::IconInformation: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    if ((flags & 0xF) == mb::YesNoCancel) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        nameButton(box, QMessageBox::Yes, QT_TRANSLATE_NOOP("TQtDialogs", "&Yes"));
        nameButton(box, QMessageBox::No, QT_TRANSLATE_NOOP("TQtDialogs", "&No"));
        nameButton(box, QMessageBox::Cancel, QT_TRANSLATE_NOOP("TQtDialogs", "Cancel"));
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::Cancel);
        switch (box.exec()) {
        case QMessageBox::Yes: return mb::IdYes;
        case QMessageBox::No: return mb::IdNo;
        default: return mb::IdCancel;
        }
    }
    if ((flags & 0xF) == mb::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton((flags & mb::DefaultNo) ? QMessageBox::No : QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
        return box.exec() == QMessageBox::Yes ? mb::IdYes : mb::IdNo;
    }
    box.setStandardButtons(QMessageBox::Ok);
    nameButton(box, QMessageBox::Ok, QT_TRANSLATE_NOOP("TQtDialogs", "OK"));
    box.exec();
    return mb::IdOk;
}

} // namespace

int TQtDialogs::MessageBox(QWidget *owner, const QString &text, const QString &caption, unsigned flags) {
    const QPointer<QWidget> guard(owner);
    const int answer = runMessageBox(owner, text, caption, flags);
    returnFocusTo(guard);
    return answer;
}

bool TQtDialogs::OpenFile(QWidget *owner, TFileDialogState &state) {
    return runFileDialog(owner, state, QFileDialog::AcceptOpen);
}

bool TQtDialogs::SaveFile(QWidget *owner, TFileDialogState &state) {
    return runFileDialog(owner, state, QFileDialog::AcceptSave);
}

bool TQtDialogs::ChooseFont(QWidget *owner, QFont &font, QColor &color) {
    // Qt's own dialog always: a desktop's native one would have no room for
    // the colour.
    QFontDialog dialog(owner);
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    dialog.setCurrentFont(font);
    QColor chosenColour = color;
    AddColourChoice(dialog, chosenColour);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    font = dialog.selectedFont();
    color = chosenColour;
    return true;
}

int TQtDialogs::ShowModal(QDialog *form) { return form->exec(); }

bool TQtDialogs::PrintDialog(QWidget *owner, QPrinter &printer, bool offerSelection, bool &selection) {
    // Each use starts from "all": a selection choice left over from the last
    // print must not apply to a document without a selection.
    printer.setPrintRange(QPrinter::AllPages);
    QPrintDialog dialog(&printer, owner);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, offerSelection);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setPrintRange(QAbstractPrintDialog::AllPages);
    // Qt's dialog still offers "Pages from ... to" (and a page list) under
    // its options whatever the options above say; the program prints every
    // page or the selection, so only those two choices are shown.
    if (auto *range = dialog.findChild<QWidget *>(QStringLiteral("gbPrintRange")))
        for (QWidget *choice : range->findChildren<QWidget *>())
            if (choice->objectName() != QLatin1String("printAll") &&
                choice->objectName() != QLatin1String("printSelection"))
                choice->hide();
    if (dialog.exec() != QDialog::Accepted)
        return false;
    selection = offerSelection && dialog.printRange() == QAbstractPrintDialog::Selection;
    return true;
}

bool TQtDialogs::PrinterSetupDialog(QWidget *owner, QPrinter &printer) {
    TPrinterSetupDialog dialog(printer, owner);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    dialog.applyTo(printer);
    return true;
}

void TQtDialogs::PrintPreview(QWidget *owner, QPrinter &printer, const std::function<void(QPrinter &)> &paint) {
    QPrintPreviewDialog dialog(&printer, owner);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&paint](QPrinter *target) {
        if (target)
            paint(*target);
    });
    // A window to read pages in: most of the main window's screen.
    if (owner && owner->screen())
        dialog.resize(owner->screen()->availableGeometry().size() * 3 / 4);
    dialog.exec();
}
