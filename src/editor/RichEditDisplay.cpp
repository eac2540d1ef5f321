// What the view shows beside the text: the zoom (the control's font scaled,
// stepped by Ctrl and the wheel), the line numbers and the caret's line.
#include "editor/RichEdit.h"

#include "editor/TextView.h"
#include "editor/Zoom.h"

#include <QWheelEvent>

void TRichEdit::SetZoomPercent(int percent) {
    percent = BoundZoom(percent);
    if (percent == zoom_)
        return;
    zoom_ = percent;
    applyZoom();
}

void TRichEdit::applyZoom() {
    // Given to the view itself, which then no longer follows the control's
    // font on its own: a change of that font comes here again.
    view_->setFont(ZoomedFont(font(), zoom_));
}

bool TRichEdit::zoomWheel(QEvent *e) {
    if (e->type() != QEvent::Wheel)
        return false;
    auto *wheel = static_cast<QWheelEvent *>(e);
    if (!(wheel->modifiers() & Qt::ControlModifier))
        return false;
    // A notch is 120 eighths of a degree; a touchpad sends less at a time.
    zoomWheel_ += wheel->angleDelta().y();
    while (zoomWheel_ >= 120 || zoomWheel_ <= -120) {
        const bool in = zoomWheel_ > 0;
        zoomWheel_ += in ? -120 : 120;
        SetZoomPercent(in ? ZoomIn(zoom_) : ZoomOut(zoom_));
    }
    if (OnZoom)
        OnZoom(zoom_);
    wheel->accept();
    return true;
}

bool TRichEdit::LineNumbers() const { return view_->lineNumbers(); }

void TRichEdit::SetLineNumbers(bool on) { view_->setLineNumbers(on); }

bool TRichEdit::HighlightCurrentLine() const { return view_->highlightCurrentLine(); }

void TRichEdit::SetHighlightCurrentLine(bool on) { view_->setHighlightCurrentLine(on); }
