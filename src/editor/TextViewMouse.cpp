// Mouse selection, the clipboard, the X11 selection and drag and drop.
#include "codepage/Utf8.h"
#include "platform/DroppedFiles.h"
#include "editor/TextViewPrivate.h"

#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyleHints>

#include <memory>
#include <new>

namespace {
// Marks the view's own drags, so that a drop on the same view moves the text.
const char *const OwnDragFormat = "application/x-quillery-text-view";
// A UTF-8 selection's own bytes, beside its text, when the text cannot carry
// them: a byte in no valid sequence reads as U+FFFD. Other programs take the
// text; our views take the bytes.
const char *const Utf8BytesFormat = "application/x-quillery-utf8-bytes";

bool textLosesBytes(std::string_view bytes) {
    const TUtf8Scan scan = ScanUtf8(bytes);
    return scan.invalid > 0 || scan.cutAtEnd;
}
} // namespace

// ---- clipboard --------------------------------------------------------------------

QMimeData *TextView::Impl::mimeForSelection() const {
    // The text first: when there is no memory for it, nothing is made.
    const std::string bytes = selectedBytes();
    const QString text = outgoingText(bytes, doc.encoding());
    auto data = std::make_unique<QMimeData>();
    data->setText(text);
    if (doc.encoding() == TextEncoding::Utf8 && textLosesBytes(bytes))
        data->setData(Utf8BytesFormat, QByteArray(bytes.data(), qsizetype(bytes.size())));
    return data.release();
}

std::optional<std::string> TextView::Impl::ownBytes(const QMimeData &data) const {
    if (doc.encoding() != TextEncoding::Utf8 || !data.hasFormat(Utf8BytesFormat))
        return std::nullopt;
    const QByteArray raw = data.data(Utf8BytesFormat);
    std::string bytes(raw.constData(), size_t(raw.size()));
    // The bytes stand for the text only when they read as it: a clipboard
    // whose text was changed on the way is taken at its text.
    if (outgoingText(bytes, TextEncoding::Utf8) != data.text())
        return std::nullopt;
    return bytes;
}

std::optional<std::string> TextView::Impl::bytesToInsert(const QMimeData &data) {
    if (std::optional<std::string> own = ownBytes(data))
        return own;
    if (offerUnheld(data.text()))
        return std::nullopt;
    return incomingBytes(data.text(), doc.encoding());
}

void TextView::Impl::insertMime(const QMimeData *data, EditKind kind) {
    if (!data || !data->hasText())
        return;
    if (const std::optional<std::string> bytes = bytesToInsert(*data))
        replaceSelection(*bytes, kind);
}

void TextView::Impl::setX11Selection() {
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!caret.hasSelection() || !clipboard->supportsSelection())
        return;
    try {
        clipboard->setMimeData(mimeForSelection(), QClipboard::Selection);
    } catch (const std::bad_alloc &) {
        // A selection too large to copy is not offered to middle-click
        // pastes; selecting it was no command to refuse.
    }
}

void TextView::copy() {
    if (d->caret.hasSelection())
        QGuiApplication::clipboard()->setMimeData(d->mimeForSelection());
}

void TextView::cut() {
    if (!d->caret.hasSelection())
        return;
    // What goes to the clipboard is made first and handed over once the
    // text is out: a cut refused for want of memory leaves the clipboard
    // as it was, as well as the text.
    std::unique_ptr<QMimeData> data(d->mimeForSelection());
    d->replaceSelection({}, EditKind::Other);
    QGuiApplication::clipboard()->setMimeData(data.release());
}

void TextView::paste() { d->insertMime(QGuiApplication::clipboard()->mimeData()); }

// ---- mouse selection ----------------------------------------------------------------

void TextView::Impl::extendMouseSelection(QPoint p) {
    // Past the top or bottom edge the view scrolls, a row a tick.
    const int height = q->viewport()->height();
    if (p.y() < 0)
        scrollRows(-1);
    else if (p.y() > height)
        scrollRows(1);
    if (p.x() < 0)
        scrollSideways(-20);
    else if (p.x() > q->viewport()->width())
        scrollSideways(20);
    if (p.y() < 0 || p.y() > height || p.x() < 0 || p.x() > q->viewport()->width()) {
        if (!mouse.autoScroll.isActive())
            mouse.autoScroll.start(50, q);
    } else {
        mouse.autoScroll.stop();
    }
    const QPoint inside(std::clamp(p.x(), 0, q->viewport()->width()), std::clamp(p.y(), 0, std::max(0, height - 1)));
    // Words are taken from the character under the pointer, not from the
    // caret place nearest to it (that may be the blank after the word).
    const int at = positionAt(inside, nullptr, mouse.unit == Unit::Word);
    int from = at, to = at;
    switch (mouse.unit) {
    case Unit::Char:
        break;
    case Unit::Word:
        wordAt(at, from, to);
        break;
    case Unit::Line: {
        const int line = doc.lineOf(at);
        from = doc.lineStart(line);
        to = line + 1 < doc.lineCount() ? doc.lineStart(line + 1) : doc.length();
        break;
    }
    }
    if (mouse.unit == Unit::Char)
        setSelection(caret.anchor(), at);
    else if (from < mouse.unitStart)
        setSelection(mouse.unitEnd, from);
    else
        setSelection(mouse.unitStart, std::max(to, mouse.unitEnd));
}

void TextView::mousePressEvent(QMouseEvent *e) {
    if (onMousePress && onMousePress(e))
        return;
    const QPoint p = e->position().toPoint();
    if (e->button() == Qt::MiddleButton) {
        QClipboard *clipboard = QGuiApplication::clipboard();
        if (clipboard->supportsSelection()) {
            d->refusing([&] {
                d->setSelection(d->positionAt(p), d->positionAt(p));
                d->insertMime(clipboard->mimeData(QClipboard::Selection));
            });
        }
        e->accept();
        return;
    }
    if (e->button() != Qt::LeftButton) {
        e->accept();
        return;
    }
    const int at = d->positionAt(p);
    d->mouse.pressPoint = p;
    d->mouse.lastMouse = p;
    const bool triple = d->mouse.sinceDoubleClick.isValid() &&
                        d->mouse.sinceDoubleClick.elapsed() < QGuiApplication::styleHints()->mouseDoubleClickInterval() &&
                        (p - d->mouse.doubleClickPoint).manhattanLength() < QApplication::startDragDistance();
    d->mouse.sinceDoubleClick.invalidate();
    if (triple) {
        const int line = doc_.lineOf(at);
        d->mouse.unit = Impl::Unit::Line;
        d->mouse.unitStart = doc_.lineStart(line);
        d->mouse.unitEnd = line + 1 < doc_.lineCount() ? doc_.lineStart(line + 1) : doc_.length();
        d->setSelection(d->mouse.unitStart, d->mouse.unitEnd);
        d->mouse.selecting = true;
        e->accept();
        return;
    }
    const int selFrom = selectionStart(), selTo = selectionEnd();
    if (!(e->modifiers() & Qt::ShiftModifier) && selFrom != selTo && at >= selFrom && at < selTo) {
        // A press on the selection may start dragging it.
        d->mouse.dragCandidate = true;
        e->accept();
        return;
    }
    d->mouse.unit = Impl::Unit::Char;
    d->mouse.selecting = true;
    if (e->modifiers() & Qt::ShiftModifier)
        d->setSelection(d->caret.anchor(), at);
    else
        d->setSelection(at, at);
    d->ensureVisible(d->caret.pos());
    e->accept();
}

void TextView::mouseDoubleClickEvent(QMouseEvent *e) {
    if (e->button() != Qt::LeftButton) {
        mousePressEvent(e);
        return;
    }
    if (onMousePress && onMousePress(e))
        return;
    const QPoint p = e->position().toPoint();
    d->mouse.dragCandidate = false;
    int from = 0, to = 0;
    d->wordAt(d->positionAt(p, nullptr, true), from, to);
    d->mouse.unit = Impl::Unit::Word;
    d->mouse.unitStart = from;
    d->mouse.unitEnd = to;
    d->mouse.selecting = true;
    d->setSelection(from, to);
    d->mouse.sinceDoubleClick.start();
    d->mouse.doubleClickPoint = p;
    e->accept();
}

void TextView::mouseMoveEvent(QMouseEvent *e) {
    if (onMouseMove)
        onMouseMove(e);
    const QPoint p = e->position().toPoint();
    d->mouse.lastMouse = p;
    if (!(e->buttons() & Qt::LeftButton))
        return;
    if (d->mouse.dragCandidate) {
        if ((p - d->mouse.pressPoint).manhattanLength() < QApplication::startDragDistance())
            return;
        d->mouse.dragCandidate = false;
        d->refusing([&] {
            QMimeData *data = createDragMimeData();
            auto *drag = new QDrag(this);
            drag->setMimeData(data);
            d->mouse.droppedOnSelf = false;
            const Qt::DropAction action = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
            // A move onto another widget takes the text away from here; a
            // drop on this view has moved it already.
            if (action == Qt::MoveAction && !d->mouse.droppedOnSelf)
                d->replaceSelection({}, EditKind::Other);
        });
        return;
    }
    if (d->mouse.selecting)
        d->extendMouseSelection(p);
}

void TextView::mouseReleaseEvent(QMouseEvent *e) {
    d->mouse.autoScroll.stop();
    if (e->button() == Qt::LeftButton) {
        if (d->mouse.dragCandidate) {
            // A click on the selection without dragging places the caret.
            d->mouse.dragCandidate = false;
            const int at = d->positionAt(e->position().toPoint());
            d->setSelection(at, at);
        }
        if (d->mouse.selecting)
            d->setX11Selection();
        d->mouse.selecting = false;
    }
    if (onMouseUp)
        onMouseUp(e->button(), e->position().toPoint());
    e->accept();
}

void TextView::wheelEvent(QWheelEvent *e) {
    const int dy = e->angleDelta().y();
    if (dy == 0) {
        QAbstractScrollArea::wheelEvent(e);
        return;
    }
    // One call per notch of 120; fine-grained wheels add up to notches.
    d->mouse.wheelRemainder += dy;
    bool handled = false;
    int notches = 0;
    while (std::abs(d->mouse.wheelRemainder) >= 120) {
        const bool down = d->mouse.wheelRemainder < 0;
        d->mouse.wheelRemainder += down ? 120 : -120;
        bool handledOne = false;
        if (onWheelNotch)
            onWheelNotch(down, handledOne);
        handled = handled || handledOne;
        notches += down ? 1 : -1;
    }
    if (!handled && notches)
        d->scrollRows(notches * QApplication::wheelScrollLines());
    e->accept();
}

QMimeData *TextView::createDragMimeData() const {
    std::unique_ptr<QMimeData> data(d->mimeForSelection());
    data->setData(OwnDragFormat, QByteArray::number(reinterpret_cast<quintptr>(this)));
    return data.release();
}

// ---- drag and drop --------------------------------------------------------------------

// Files from a file manager, to be opened rather than inserted.
QStringList TextView::filesToOpen(const QMimeData &data) const {
    return onFilesDropped ? DroppedFiles(data) : QStringList();
}

void TextView::dragEnterEvent(QDragEnterEvent *e) {
    if (e->mimeData()->hasText() || !filesToOpen(*e->mimeData()).isEmpty())
        e->acceptProposedAction();
    else
        e->ignore();
}

void TextView::dragMoveEvent(QDragMoveEvent *e) {
    if (!filesToOpen(*e->mimeData()).isEmpty()) {
        // No insertion point: the files are opened, not put into the text.
        e->acceptProposedAction();
        return;
    }
    if (!e->mimeData()->hasText()) {
        e->ignore();
        return;
    }
    d->mouse.dropPos = d->positionAt(e->position().toPoint());
    d->mouse.lastMouse = e->position().toPoint();
    const int h = viewport()->height();
    if (e->position().y() < d->rowHeight())
        d->scrollRows(-1);
    else if (e->position().y() > h - d->rowHeight())
        d->scrollRows(1);
    viewport()->update();
    e->acceptProposedAction();
}

void TextView::dragLeaveEvent(QDragLeaveEvent *) {
    d->mouse.dropPos = -1;
    viewport()->update();
}

void TextView::dropEvent(QDropEvent *e) {
    d->mouse.dropPos = -1;
    const QMimeData *data = e->mimeData();
    if (const QStringList files = filesToOpen(*data); !files.isEmpty()) {
        e->acceptProposedAction();
        viewport()->update();
        onFilesDropped(files);
        return;
    }
    if (!data->hasText()) {
        e->ignore();
        return;
    }
    const int at = d->positionAt(e->position().toPoint());
    const bool own = data->data(OwnDragFormat) == QByteArray::number(reinterpret_cast<quintptr>(this));
    const bool move = own && e->dropAction() == Qt::MoveAction;
    const int from = selectionStart(), to = selectionEnd();
    if (own && at >= from && at <= to) {
        // Dropped on itself: nothing moves.
        e->setDropAction(Qt::CopyAction);
        e->accept();
        viewport()->update();
        return;
    }
    if (!own && d->needsOffer(data->text())) {
        // Text the document cannot hold waits for the user's choice at the drop's place.
        d->setSelection(at, at);
        d->offerUnheld(data->text());
        setFocus();
        e->acceptProposedAction();
        return;
    }
    const bool done = d->refusing([&] {
        std::optional<std::string> kept = d->ownBytes(*data);
        const std::string bytes = kept ? std::move(*kept) : incomingBytes(data->text(), doc_.encoding());
        if (move) {
            moveDroppedText(bytes, at, from, to);
        } else {
            d->setSelection(at, at);
            const int inserted = doc_.replace(at, 0, bytes, EditKind::Other, at, at);
            d->setSelection(at, at + inserted);
        }
    });
    if (!done) {
        // Refused for want of memory: the source keeps its text.
        e->setDropAction(Qt::IgnoreAction);
        e->ignore();
        viewport()->update();
        return;
    }
    d->ensureVisible(d->caret.pos());
    setFocus();
    e->acceptProposedAction();
}

void TextView::moveDroppedText(const std::string &bytes, int at, int from, int to) {
    // The move is one undo step: the text goes in at the drop, then leaves
    // its old place. When its old place cannot be given up for want of
    // memory, the text put in at the drop is taken out again.
    struct Group {
        TextDocument &doc;
        explicit Group(TextDocument &d) : doc(d) { doc.beginUndoGroup(); }
        ~Group() { doc.endUndoGroup(); }
    };
    int inserted = 0;
    {
        Group group(doc_);
        inserted = doc_.replace(at, 0, bytes, EditKind::Other, d->caret.anchor(), d->caret.pos());
        const int shift = at < from ? inserted : 0;
        try {
            doc_.replace(from + shift, to - from, {}, EditKind::Other);
        } catch (const std::bad_alloc &) {
            doc_.undo(); // gives back room, allocates nothing
            throw;
        }
    }
    const int start = at < from ? at : at - (to - from);
    d->setSelection(start, start + inserted);
    d->mouse.droppedOnSelf = true;
}
