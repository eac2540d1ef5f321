// Change case of the selection and the code-page conversions of the
// selection or, without one, the whole text.

#include "shell/Main.h"

#include "convert/C.h"
#include "convert/CaseTransform.h"
#include "convert/Convert.h"
#include "platform/Application.h"
#include "platform/BusyCursor.h"
#include "platform/LongWork.h"
#include "platform/editor/RichEditEx.h"

#include <QDialog>

void TForm1::EditChangeCaseExecute() {
    RichEdit->SetHideSelection(false);
    const int start = RichEdit->SelStart();
    const int length = RichEdit->SelLength();
    if (CForm && Application.dialogs().ShowModal(CForm) == QDialog::Accepted) {
        // Title Case looks at the byte before the selection as it stood.
        TBusyCursor busy(this);
        const int before = RichEdit->ByteAt(start - 1);
        RichEdit->SetSelText(ChangeCase(CForm->Choice(), RichEdit->SelText(), before));
    }
    RichEdit->SetHideSelection(true);
    RichEdit->SetSelStart(start);
    RichEdit->SetSelLength(length);
}

void TForm1::ConvertSelectionOrText(std::string (*convert)(std::string_view)) {
    TLongWork work(this);
    if (RichEdit->SelLength() == 0)
        RichEdit->SelectAll();
    // Every byte is converted on its own, so the text goes in pieces and
    // the progress shows between them.
    const std::string text = RichEdit->SelText();
    constexpr size_t Piece = size_t(4) << 20;
    std::string converted;
    converted.reserve(text.size());
    for (size_t at = 0; at < text.size(); at += Piece) {
        converted += convert(std::string_view(text).substr(at, Piece));
        work.Progress(int64_t(at), int64_t(text.size()));
    }
    work.Progress(int64_t(text.size()), int64_t(text.size()));
    RichEdit->SetSelText(converted);
    RichEdit->SetSelStart(0);
}

void TForm1::EditConvertToWinExecute() { ConvertSelectionOrText(DosToWin); }
void TForm1::EditConvertToDosExecute() { ConvertSelectionOrText(WinToDos); }
void TForm1::EditConvertTo8Execute() { ConvertSelectionOrText(WinToKoi); }
void TForm1::EditConvert8ToWinExecute() { ConvertSelectionOrText(KoiToWin); }
