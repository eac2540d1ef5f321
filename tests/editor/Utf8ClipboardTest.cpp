// Text with bytes in no valid UTF-8 sequence, moved or copied within the
// editor (clipboard, middle-click selection, drag and drop), keeps its bytes;
// other programs get the text, where such a byte reads as U+FFFD.
#include "ViewFixture.h"

#include <QClipboard>
#include <QMimeData>

#include <memory>
#include <string>

namespace {

// "é", a lone continuation byte, "→", a cut three-byte sequence, "x", a
// byte that starts nothing: five characters as the view steps over them.
const std::string Garbled = "\xC3\xA9\x80\xE2\x86\x92\xE2\x86x\xFF";

class Utf8Clipboard : public ViewFixture {
protected:
    // A point at the caret place pos, where a drop lands on pos itself.
    QPoint dropPoint(int pos) const {
        const QRect r = view.caretRect(pos);
        return QPoint(r.x() + 1, r.center().y());
    }
};

enum class Route { CopyPaste, CutPaste, DragMove, DragCopy };

struct Case {
    const char *name;
    Route route;
    int from, to; // the selection taken
    int at;       // where it goes (before a cut, in the text as it was)
    std::string expected;
};

void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

class Utf8ClipboardRoutes : public Utf8Clipboard, public ::testing::WithParamInterface<Case> {};

// The document is "[" Garbled "]\n<>": each route takes the garbled run or
// a part of it and puts it between the angle brackets.
TEST_P(Utf8ClipboardRoutes, CarryTheBytesAsTheyAre) {
    const Case &c = GetParam();
    loadUtf8("[" + Garbled + "]\n<>");
    view.setSelection(c.from, c.to);
    switch (c.route) {
    case Route::CopyPaste:
    case Route::CutPaste:
        if (c.route == Route::CopyPaste)
            view.copy();
        else
            view.cut();
        view.setSelection(c.at - (c.route == Route::CutPaste ? c.to - c.from : 0),
                          c.at - (c.route == Route::CutPaste ? c.to - c.from : 0));
        view.paste();
        break;
    case Route::DragMove:
    case Route::DragCopy: {
        std::unique_ptr<QMimeData> data(view.createDragMimeData());
        drop(data.get(), dropPoint(c.at), c.route == Route::DragMove ? Qt::MoveAction : Qt::CopyAction);
        break;
    }
    }
    EXPECT_EQ(doc.text(), c.expected);
}

const std::string Whole = "[" + Garbled + "]\n<";
const int GarbledEnd = 1 + int(Garbled.size());
const int Target = GarbledEnd + 3; // before '>'

INSTANTIATE_TEST_SUITE_P(
    Routes, Utf8ClipboardRoutes,
    ::testing::Values(
        Case{"CopyPaste", Route::CopyPaste, 1, GarbledEnd, Target, Whole + Garbled + ">"},
        Case{"CutPaste", Route::CutPaste, 1, GarbledEnd, Target, "[]\n<" + Garbled + ">"},
        Case{"DragMove", Route::DragMove, 1, GarbledEnd, Target, "[]\n<" + Garbled + ">"},
        Case{"DragCopy", Route::DragCopy, 1, GarbledEnd, Target, Whole + Garbled + ">"},
        // The cut sequence alone, and the lone byte after a valid character.
        Case{"CutSequenceAlone", Route::CopyPaste, 7, 9, Target, Whole + "\xE2\x86>"},
        Case{"ValidThenStray", Route::DragCopy, 1, 4, Target, Whole + "\xC3\xA9\x80>"}),
    [](const ::testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

// Another view of another UTF-8 document takes the bytes too: the clipboard
// is shared by every window of ours.
TEST_F(Utf8Clipboard, AnotherUtf8DocumentTakesTheBytes) {
    loadUtf8(Garbled);
    view.selectAll();
    view.copy();
    TextDocument other;
    other.setEncoding(TextEncoding::Utf8);
    TextView otherView(other);
    otherView.encodingChanged();
    otherView.paste();
    EXPECT_EQ(other.text(), Garbled);
}

// What other programs read is the text, each stray byte a U+FFFD; a
// selection of valid UTF-8 carries nothing beside its text.
TEST_F(Utf8Clipboard, OtherProgramsGetTheText) {
    loadUtf8(Garbled);
    view.selectAll();
    view.copy();
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->text(), QString::fromUtf8("\u00E9\uFFFD\u2192\uFFFD\uFFFDx\uFFFD"));
    EXPECT_EQ(data->formats().size(), 2) << data->formats().join(u' ').toStdString();

    view.setSelection(0, 2); // "é"
    view.copy();
    data = QGuiApplication::clipboard()->mimeData();
    EXPECT_EQ(data->formats(), QStringList{QStringLiteral("text/plain")});
}

// The bytes beside stand for the text only while they read as it; a
// one-byte document takes the text whatever is beside it.
TEST_F(Utf8Clipboard, TheTextWinsWhenTheBytesDoNotFitIt) {
    loadUtf8(Garbled);
    view.selectAll();
    view.copy();
    const QMimeData *copied = QGuiApplication::clipboard()->mimeData();
    auto changed = std::make_unique<QMimeData>();
    for (const QString &format : copied->formats())
        changed->setData(format, copied->data(format));
    changed->setText(QStringLiteral("changed"));
    QGuiApplication::clipboard()->setMimeData(changed.release());
    view.setSelection(0, 0);
    view.paste();
    EXPECT_EQ(doc.text(), "changed" + Garbled);

    view.setSelection(7, int(doc.text().size()));
    view.copy();
    TextDocument cyrillic;
    TextView cyrillicView(cyrillic);
    cyrillicView.paste();
    // Windows-1251 has neither "é" nor "→" nor the marks.
    EXPECT_EQ(cyrillic.text(), "?????x?");
}

} // namespace
