// Change case of the selection and the code-page conversions of the
// selection or, without one, the whole text.

#include "shell/Main.h"

#include "convert/C.h"
#include "convert/CaseTransform.h"
#include "convert/Convert.h"
#include "platform/Application.h"
#include "platform/BusyCursor.h"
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
    TBusyCursor busy(this);
    if (RichEdit->SelLength() == 0)
        RichEdit->SelectAll();
    RichEdit->SetSelText(convert(RichEdit->SelText()));
    RichEdit->SetSelStart(0);
}

void TForm1::EditConvertToWinExecute() { ConvertSelectionOrText(DosToWin); }
void TForm1::EditConvertToDosExecute() { ConvertSelectionOrText(WinToDos); }
void TForm1::EditConvertTo8Execute() { ConvertSelectionOrText(WinToKoi); }
void TForm1::EditConvert8ToWinExecute() { ConvertSelectionOrText(KoiToWin); }
