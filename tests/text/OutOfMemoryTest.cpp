// Edits, whole-text replacements, undo and redo that cannot get their
// memory: each is refused whole and leaves the document as it was.
#include "support/FailingAllocations.h"
#include "text/TextDocument.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>
#include <tuple>
#include <vector>

namespace {

// What a user can see of a document, its undo and redo included: the text,
// its lines, the flags, and every text and selection that undoing all and
// then redoing all passes through (which leaves the history where it was
// for the text, though no longer merging).
struct Seen {
    std::string text;
    std::vector<int> starts;
    bool modified = false;
    LineBreak style = LineBreak::CrLf;
    bool mixed = false;
    std::vector<std::tuple<std::string, int, int, bool>> undoRedo;

    bool operator==(const Seen &) const = default;
};

// A failure shows where the two differ, not the whole text.
void PrintTo(const Seen &s, std::ostream *os) {
    *os << s.text.size() << " bytes starting \"" << s.text.substr(0, 24) << "\", " << s.starts.size() << " lines, "
        << (s.modified ? "modified" : "unmodified") << ", " << s.undoRedo.size() << " undo and redo steps";
}

Seen see(TextDocument &doc) {
    Seen s;
    s.text = doc.text();
    for (int i = 0; i < doc.lineCount(); ++i)
        s.starts.push_back(doc.lineStart(i));
    s.modified = doc.modified();
    s.style = doc.lineBreak();
    s.mixed = doc.mixedLineBreaks();
    int undone = 0;
    while (doc.canUndo()) {
        const UndoResult r = doc.undo();
        s.undoRedo.emplace_back(doc.text(), r.anchor, r.position, doc.modified());
        ++undone;
    }
    int redone = 0;
    while (doc.canRedo()) {
        const UndoResult r = doc.redo();
        s.undoRedo.emplace_back(doc.text(), r.anchor, r.position, doc.modified());
        ++redone;
    }
    // Back to where it stood, so that a later edit drops the same redo list.
    for (int i = undone; i < redone; ++i)
        doc.undo();
    return s;
}

TextDocument::ByteTable upperTable() {
    TextDocument::ByteTable t;
    for (int b = 0; b < 256; ++b)
        t[b] = static_cast<unsigned char>(b >= 'a' && b <= 'z' ? b - 32 : b);
    return t;
}

TextDocument::ByteTable semicolonToLf() {
    TextDocument::ByteTable t;
    for (int b = 0; b < 256; ++b)
        t[b] = static_cast<unsigned char>(b == ';' ? '\n' : b);
    return t;
}

// A document with a history of every kind: merged typing, a step with a
// break, a whole-text step, a save point, and (unless it ends typing) a
// redo list, which a refused edit must not drop.
enum class Ending { Redo, Typing, Backspaces };

// Lines enough that an edit of a few kilobytes outgrows the room the
// buffer, the line index and the history keep.
std::string filler() {
    std::string lines;
    for (int i = 0; i < 2000; ++i)
        lines += "filler line\r\n";
    return lines;
}

void prepare(TextDocument &doc, Ending ending) {
    doc.adopt("alpha\r\nbeta;gamma\r\ndelta\r\n" + filler());
    doc.setModified(false);
    doc.replace(0, 0, "x", EditKind::Typing, 0, 0);
    doc.replace(1, 0, "y", EditKind::Typing, 1, 1);
    doc.replace(8, 2, "\r\nZ", EditKind::Other, 8, 10);
    std::string whole = doc.text();
    whole += "omega";
    doc.replaceAll(TextDocument::storageFor(whole), 3, 3);
    doc.replace(4, 0, "m", EditKind::Other, 4, 4);
    switch (ending) {
    case Ending::Redo:
        doc.undo();
        break;
    case Ending::Typing:
        doc.replace(5, 0, "t", EditKind::Typing, 5, 5);
        break;
    case Ending::Backspaces:
        doc.replace(20001, 1, {}, EditKind::Backspace, 20002, 20002);
        doc.replace(20000, 1, {}, EditKind::Backspace, 20001, 20001);
        break;
    }
}

enum class Needs { Memory, Nothing };

struct Operation {
    const char *name;
    Ending ending;
    std::function<void(TextDocument &)> run;
    // Undo and redo give back room the edits took: they allocate nothing,
    // so they cannot fail for want of it.
    Needs needs = Needs::Memory;
};

void PrintTo(const Operation &op, std::ostream *os) { *os << op.name; }

class RefusedForWantOfMemory : public ::testing::TestWithParam<Operation> {};

// Every allocation the operation makes is made to fail in turn: each time
// it either throws std::bad_alloc with the document exactly as before, or
// (when it could do without) finishes exactly as it does with memory; and a
// later edit and its undo work as on a document that never ran short.
TEST_P(RefusedForWantOfMemory, EveryFailedAllocationLeavesTheDocumentAsItWas) {
    const Operation &op = GetParam();
    TextDocument before, after;
    prepare(before, op.ending);
    prepare(after, op.ending);
    op.run(after);
    const Seen seenBefore = see(before), seenAfter = see(after);
    ASSERT_NE(seenBefore, seenAfter) << "the operation changes nothing";

    int refusals = 0;
    for (long n = 0; n < 100000; ++n) {
        TextDocument doc;
        prepare(doc, op.ending);
        bool refused = false;
        int failures = 0;
        {
            FailingAllocations failing = FailingAllocations::Nth(n);
            try {
                op.run(doc);
            } catch (const std::bad_alloc &) {
                refused = true;
            }
            failures = FailingAllocations::Failures();
        }
        ASSERT_TRUE(doc.check()) << "allocation " << n;
        if (op.needs == Needs::Nothing) {
            EXPECT_EQ(failures, 0) << "it allocates";
        }
        if (failures == 0) {
            EXPECT_EQ(see(doc), seenAfter);
            break;
        }
        if (!refused) {
            ASSERT_EQ(see(doc), seenAfter) << "allocation " << n << " failed and the operation went on";
            continue;
        }
        ++refusals;
        ASSERT_EQ(see(doc), seenBefore) << "allocation " << n << " failed";
        // The document goes on as one that never ran short.
        TextDocument reference;
        prepare(reference, op.ending);
        for (TextDocument *d : {&doc, &reference}) {
            d->replace(2, 0, "later\n", EditKind::Other, 2, 2);
            d->undo();
        }
        ASSERT_EQ(see(doc), see(reference)) << "allocation " << n;
    }
    if (op.needs == Needs::Memory) {
        EXPECT_GT(refusals, 0) << "the operation allocates nothing";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Edits, RefusedForWantOfMemory,
    ::testing::Values(
        Operation{"Typing", Ending::Redo,
                  [](TextDocument &d) { d.replace(3, 0, std::string(40000, 'q'), EditKind::Typing, 3, 3); }},
        Operation{"TypingOn", Ending::Typing,
                  [](TextDocument &d) { d.replace(6, 0, std::string(40000, 'u'), EditKind::Typing, 6, 6); }},
        Operation{"BackspaceOn", Ending::Backspaces,
                  [](TextDocument &d) { d.replace(12000, 8000, {}, EditKind::Backspace, 20000, 20000); }},
        Operation{"DeleteOverBreaks", Ending::Redo,
                  [](TextDocument &d) { d.replace(5, 9000, {}, EditKind::Delete, 5, 9005); }},
        Operation{"BreaksTyped", Ending::Redo,
                  [](TextDocument &d) {
                      std::string lines;
                      for (int i = 0; i < 3000; ++i)
                          lines += "\r\n";
                      d.replace(9, 0, lines, EditKind::Other, 9, 9);
                  }},
        Operation{"PasteOfOtherBreaks", Ending::Redo,
                  [](TextDocument &d) { d.replace(2, 3, std::string(3000, 'p') + "a\nb\rc\r\n", EditKind::Other, 2, 5); }},
        Operation{"SelectAllAndType", Ending::Redo,
                  [](TextDocument &d) { d.replace(0, d.length(), "z", EditKind::Typing, 0, d.length()); }},
        Operation{"ReplaceAll", Ending::Redo,
                  [](TextDocument &d) { d.replaceAll(TextDocument::storageFor("new\ntext\n"), 1, 2); }},
        Operation{"MapBytesKeepingLines", Ending::Redo, [](TextDocument &d) { d.mapBytes(upperTable(), 0, 4); }},
        Operation{"MapBytesMakingLines", Ending::Redo, [](TextDocument &d) { d.mapBytes(semicolonToLf(), 4, 0); }},
        Operation{"ConvertLineBreaks", Ending::Redo, [](TextDocument &d) { d.convertLineBreaks(LineBreak::Lf, 2, 2); }},
        Operation{"Undo", Ending::Typing, [](TextDocument &d) { d.undo(); }, Needs::Nothing},
        Operation{"UndoOfBackspaces", Ending::Backspaces, [](TextDocument &d) { d.undo(); }, Needs::Nothing},
        Operation{"UndoOfAWholeText", Ending::Redo,
                  [](TextDocument &d) {
                      d.undo();
                      d.undo();
                  },
                  Needs::Nothing},
        Operation{"Redo", Ending::Redo, [](TextDocument &d) { d.redo(); }, Needs::Nothing}),
    [](const ::testing::TestParamInfo<Operation> &info) { return std::string(info.param.name); });

// The case the program met: a text of some size, all of it selected, and
// every large allocation failing, as under an address-space limit.
TEST(RefusedForWantOfMemory, LargeCommandsOverALargeTextAreRefusedWhole) {
    std::string big;
    for (int i = 0; big.size() < (size_t(4) << 20); ++i)
        big += "line " + std::to_string(i) + ";\r\n";
    const std::vector<std::pair<const char *, std::function<void(TextDocument &)>>> commands = {
        {"type over everything", [](TextDocument &d) { d.replace(0, d.length(), "z", EditKind::Typing, 0, d.length()); }},
        {"cut everything", [](TextDocument &d) { d.replace(0, d.length(), {}, EditKind::Other, 0, d.length()); }},
        {"paste a large text", [&](TextDocument &d) { d.replace(7, 0, std::string_view(big).substr(0, 2 << 20)); }},
        {"map every byte", [](TextDocument &d) { d.mapBytes(upperTable()); }},
        {"rewrite every break", [](TextDocument &d) { d.convertLineBreaks(LineBreak::Cr); }},
    };
    for (const auto &[name, command] : commands) {
        SCOPED_TRACE(name);
        TextDocument doc;
        doc.adopt(std::string(big));
        doc.replace(0, 0, "a", EditKind::Typing);
        doc.setModified(false);
        doc.replace(1, 0, "b", EditKind::Typing);
        doc.undo();
        {
            FailingAllocations failing = FailingAllocations::AtLeast(size_t(1) << 20);
            EXPECT_THROW(command(doc), std::bad_alloc);
        }
        EXPECT_TRUE(doc.check());
        EXPECT_EQ(doc.length(), static_cast<int>(big.size()) + 1);
        EXPECT_EQ(doc.text(0, 8), "aline 0;");
        EXPECT_FALSE(doc.modified());
        ASSERT_TRUE(doc.canRedo());
        doc.redo();
        EXPECT_EQ(doc.text(0, 2), "ab");
        doc.undo();
        doc.undo();
        EXPECT_EQ(doc.text(), big);
        EXPECT_FALSE(doc.canUndo());
    }
}

// A listener that fails does not keep the others from hearing of the
// change, nor the document from taking the next edit.
TEST(RefusedForWantOfMemory, AListenerThatFailsLeavesTheOthersInStep) {
    TextDocument doc;
    doc.adopt("abc");
    int heard = 0;
    doc.addListener([](const TextChange &) { throw std::bad_alloc(); });
    doc.addListener([&](const TextChange &) { ++heard; });
    EXPECT_THROW(doc.replace(1, 0, "x"), std::bad_alloc);
    EXPECT_EQ(doc.text(), "axbc");
    EXPECT_EQ(heard, 1);
    EXPECT_THROW(doc.replace(0, 0, "y"), std::bad_alloc);
    EXPECT_EQ(doc.text(), "yaxbc");
    EXPECT_EQ(heard, 2);
    EXPECT_TRUE(doc.check());
}

} // namespace
