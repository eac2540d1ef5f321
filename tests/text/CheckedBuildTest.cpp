// The checked build (-DQUILLERY_CHECKED=ON): a call that leaves the text
// model's invariants broken stops the program at its end and names itself,
// whether it changed the text, changed only a flag, or was refused for want
// of memory and left by an exception.
#include "support/FailingAllocations.h"
#include "text/TextDocument.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>

namespace {

#ifdef QUILLERY_CHECKED
struct Call {
    const char *name; // as the checked build reports it
    std::function<void(TextDocument &)> run;
};

const std::string Paste(size_t(2) << 20, 'p');

const Call Calls[] = {
    {"replace", [](TextDocument &d) { d.replace(0, 0, "x", EditKind::Typing); }},
    {"undo", [](TextDocument &d) { d.undo(); }},
    {"setModified", [](TextDocument &d) { d.setModified(false); }},
    {"replace", [](TextDocument &d) {
         // The history cannot keep the paste: refused with std::bad_alloc.
         FailingAllocations failing = FailingAllocations::AtLeast(size_t(1) << 20);
         d.replace(0, 0, Paste);
     }},
};

// Three lines and one undo step; the last line ends the text, so a start
// shifted by one still lies inside it.
void prepare(TextDocument &doc) {
    doc.adopt("one\ntwo\nthree");
    doc.replace(3, 0, " more");
}
#endif

TEST(CheckedBuild, ACallOverAWrongLineIndexStopsTheProgram) {
#ifndef QUILLERY_CHECKED
    GTEST_SKIP() << "the text model checks itself only in the checked build (-DQUILLERY_CHECKED=ON)";
#else
    for (const Call &call : Calls) {
        SCOPED_TRACE(call.name);
        // Without the fault the same calls go through and the invariants hold.
        TextDocument sound;
        prepare(sound);
        try {
            call.run(sound);
        } catch (const std::bad_alloc &) {
        }
        EXPECT_TRUE(sound.check());

        // The third line's start one byte late, still after the second
        // line's: only the comparison with the text itself can tell.
        EXPECT_DEATH(
            {
                TextDocument doc;
                prepare(doc);
                doc.shiftLineStartsForTest(1, 1);
                call.run(doc);
            },
            std::string("TextDocument::") + call.name + " left the document's invariants broken");
    }
#endif
}

} // namespace
