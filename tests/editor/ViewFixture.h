/*
 * Gives each test its own document and view, and turns keys, clicks and drops into Qt events. They
 * go through sendEvent, which returns once the event is handled, so a test can check the result
 * straight after a call. Keys go to the view, mouse and drop events to its viewport.
 */
#pragma once
// A TextView over a TextDocument, shown offscreen, and the key and mouse
// events a user would send it.

#include "editor/TextView.h"
#include "text/TextDocument.h"

#include <QApplication>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include <string>

class ViewFixture : public ::testing::Test {
protected:
    // Declared before the view, which is built on it and so is destroyed first.
    TextDocument doc;
    TextView view{doc};

    ViewFixture() {
        view.setFont(QFont("DejaVu Sans Mono", 10));
        view.resize(400, 300);
        view.show();
    }

    void load(const std::string &bytes) { doc.adopt(bytes); }
    // The bytes as a UTF-8 document's.
    void loadUtf8(const std::string &bytes) {
        // The document has its new encoding before the view is told of the change.
        doc.setEncoding(TextEncoding::Utf8);
        view.encodingChanged();
        load(bytes);
    }

    void press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString &text = {}) {
        QKeyEvent down(QEvent::KeyPress, key, mods, text);
        QApplication::sendEvent(&view, &down);
        QKeyEvent up(QEvent::KeyRelease, key, mods, text);
        QApplication::sendEvent(&view, &up);
    }
    void type(const QString &text) {
        // One key press for each UTF-16 unit; a character above U+FFFF needs press with the whole
        // string.
        for (QChar c : text)
            press(0, Qt::NoModifier, QString(c));
    }
    void mouse(QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers mods = Qt::NoModifier) {
        // Qt's buttons are those still held after the event, so a release has none.
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent e(type, QPointF(at), view.viewport()->mapToGlobal(QPointF(at)), button, buttons, mods);
        QApplication::sendEvent(view.viewport(), &e);
    }
    void click(QPoint at, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, mods);
        mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, mods);
    }
    // A drag entering the view and dropping data at a point.
    void drop(const QMimeData *data, QPoint at, Qt::DropAction action) {
        QDragEnterEvent enter(at, action, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &enter);
        QDropEvent e(QPointF(at), action, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &e);
    }
    // The centre of the character at pos.
    QPoint pointOf(int pos) const {
        const QRect a = view.caretRect(pos);
        const QRect b = view.caretRect(pos + 1);
        // Halfway between the carets at pos and pos + 1: x 10 and 18 give 14. Where the next caret
        // is on another row or not further right, as at a line's end, two pixels past the first:
        // 12.
        const int x = b.isValid() && b.top() == a.top() && b.x() > a.x() ? (a.x() + b.x()) / 2 : a.x() + 2;
        return QPoint(x, a.center().y());
    }
};
