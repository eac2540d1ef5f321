#include "platform/Dialogs.h"

#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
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

} // namespace

int TQtDialogs::MessageBox(QWidget *owner, const QString &text, const QString &caption, unsigned flags) {
    QMessageBox box(owner);
    box.setTextFormat(Qt::PlainText); // texts carry paths and file contents
    box.setText(text);
    box.setWindowTitle(caption);
    switch (flags & 0xF0) {
    case mb::IconError: box.setIcon(QMessageBox::Critical); break;
    case mb::IconQuestion: box.setIcon(QMessageBox::Question); break;
    case mb::IconInformation: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    if ((flags & 0xF) == mb::YesNoCancel) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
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
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
        return box.exec() == QMessageBox::Yes ? mb::IdYes : mb::IdNo;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return mb::IdOk;
}

bool TQtDialogs::OpenFile(QWidget *owner, TFileDialogState &state) {
    return runFileDialog(owner, state, QFileDialog::AcceptOpen);
}

bool TQtDialogs::SaveFile(QWidget *owner, TFileDialogState &state) {
    return runFileDialog(owner, state, QFileDialog::AcceptSave);
}

bool TQtDialogs::ChooseFont(QWidget *owner, QFont &font) {
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, font, owner);
    if (ok)
        font = chosen;
    return ok;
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
    if (dialog.exec() != QDialog::Accepted)
        return false;
    selection = offerSelection && dialog.printRange() == QAbstractPrintDialog::Selection;
    return true;
}

bool TQtDialogs::PrinterSetupDialog(QWidget *owner, QPrinter &printer) {
    QPageSetupDialog dialog(&printer, owner);
    return dialog.exec() == QDialog::Accepted;
}
