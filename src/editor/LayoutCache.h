#pragma once
// The text layouts of the visual rows on the screen (and of the pieces of a
// long unwrapped line), decoded from the document's bytes when first asked
// for and kept until an edit touches their line.

#include <QFont>
#include <QTextLayout>

#include <map>
#include <memory>
#include <vector>

class TextDocument;
struct TextChange;

class LayoutCache {
public:
    explicit LayoutCache(const TextDocument &doc);
    ~LayoutCache();

    // A blank, a tab or a control byte of a laid-out row, which painting
    // marks: offset in the layout's text, and the byte.
    struct Mark {
        int offset;
        unsigned char byte;
    };
    using Marks = std::vector<Mark>;

    void setFont(const QFont &font, qreal tabStop);
    // The layout of bytes [start, end) of a line, one QTextLine at x 0, and
    // (when marks is given) the marks in it.
    QTextLayout *layout(int line, int start, int end, const Marks **marks = nullptr);
    // A layout made afresh and not kept (the row holding a preedit).
    std::unique_ptr<QTextLayout> makeLayout(int line, int start, int end, Marks *marks = nullptr) const;

    void onChange(const TextChange &change);
    void clear();
    // Drops the layouts not asked for since the last call, once there are many.
    void trim();

    // Characters laid out so far (tests check that work stays local).
    long long laidOutCharacters() const { return laidOut_; }

private:
    struct Entry {
        int end = 0;
        std::unique_ptr<QTextLayout> layout;
        Marks marks;
        quint64 used = 0;
    };
    using Key = std::pair<int, int>;
    void editInLine(const TextChange &change);

    const TextDocument &doc_;
    QFont font_;
    qreal tabStop_ = 80;
    std::map<Key, Entry> entries_;
    quint64 generation_ = 1;
    mutable long long laidOut_ = 0;
};
