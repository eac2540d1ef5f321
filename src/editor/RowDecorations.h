#pragma once
// What is drawn over the text of the rows on the screen: links, misspelt
// words, the find text's matches. Each decorator is asked about each row shown, with the row's bytes
// and as much of its line around it as the decorator needs, and answers with
// styled ranges. The answers are kept until the rows shown change or
// invalidate() is called (the view calls it on every edit; a decorator's
// owner calls it when its own rules change). Nothing is asked about text
// that is not on the screen.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class TextDocument;

enum class DecorationStyle {
    Link,  // the link colour, underlined
    Wavy,  // a red wavy underline
    Match, // a find text's match: a marked background
};

struct Decoration {
    int start = 0; // document positions
    int length = 0;
    DecorationStyle style = DecorationStyle::Link;
    bool operator==(const Decoration &) const = default;
};

// A row on the screen (or the shown part of a long unwrapped line).
struct DecoratedRow {
    int start = 0; // document range shown
    int end = 0;
    int textStart = 0;     // document position of text[0]
    std::string_view text; // [start, end) and up to the decorator's context either side, within the line
    bool textStartsLine = false;
    bool textEndsLine = false;
};

// Appends the decorations that overlap [row.start, row.end).
using RowDecorator = std::function<void(const DecoratedRow &row, std::vector<Decoration> &out)>;

class RowDecorations {
public:
    struct Range {
        int start;
        int end;
        bool operator==(const Range &) const = default;
    };

    // Sets the decorator of an owner (named by it: "links", "spelling"),
    // replacing the one it had; an empty decorator removes it. context: bytes
    // of the line on either side of a row the decorator needs (a word or an
    // address that runs off the row).
    void set(const std::string &name, int context, RowDecorator decorator);
    bool empty() const { return entries_.empty(); }

    // Forgets every answer: the next update() asks again.
    void invalidate() { valid_ = false; }
    // Asks the decorators about rows unless the answers for exactly these
    // rows are kept.
    void update(const TextDocument &doc, const std::vector<Range> &rows);
    const std::vector<Decoration> &found() const { return found_; }

private:
    struct Entry {
        std::string name;
        int context;
        RowDecorator decorate;
    };
    std::vector<Entry> entries_;
    bool valid_ = false;
    std::vector<Range> rows_;
    std::vector<Decoration> found_;
};
