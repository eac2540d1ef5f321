// The journal's format: what the writer's encoders produce reads back, a cut
// or damaged journal is recognised and never read past its sound part, and the
// replay agrees with a plain string replay.

#include "recovery/JournalFormat.h"
#include "recovery/JournalReplay.h"

#include <gtest/gtest.h>

#include <random>

using journal::Reading;

namespace {

struct PlainEdit {
    uint32_t position, removed;
    std::string inserted;
};

journal::Header headerFor(std::string_view base) {
    journal::Header h;
    h.untitled = false;
    h.startedMs = 1765000000000;
    h.name = "/home/u/Письмо.txt";
    h.baseFileSize = 1234;
    h.baseMtimeMs = 1765000000123;
    h.baseLength = static_cast<int64_t>(base.size());
    h.baseHash = journal::TextHash(base);
    h.codePage = "koi8-r";
    return h;
}

std::string journalOf(std::string_view base, const std::vector<PlainEdit> &edits) {
    std::string out;
    journal::appendMagic(out);
    journal::appendHeader(out, headerFor(base));
    for (const PlainEdit &e : edits)
        journal::appendEdit(out, e.position, e.removed, e.inserted);
    return out;
}

std::string applied(std::string text, const std::vector<PlainEdit> &edits, size_t count) {
    for (size_t i = 0; i < count; ++i)
        text.replace(edits[i].position, edits[i].removed, edits[i].inserted);
    return text;
}

const std::string Base = "Первая строка\r\nвторая\r\n\r\nтретья";
const std::vector<PlainEdit> Edits = {
    {0, 0, "A"}, {5, 3, ""}, {10, 0, "\r\nновая"}, {0, 1, "Б"}, {3, 10, "xyz"}, {2, 0, std::string(300, 'q')},
};

} // namespace

TEST(JournalFormat, HeaderAndEditsReadBack) {
    // The reading looks into the bytes: they must outlive it.
    const std::string bytes = journalOf(Base, Edits);
    const Reading r = journal::read(bytes);
    ASSERT_EQ(r.status, Reading::Status::Whole);
    EXPECT_FALSE(r.header.untitled);
    EXPECT_EQ(r.header.name, "/home/u/Письмо.txt");
    EXPECT_EQ(r.header.baseFileSize, 1234);
    EXPECT_EQ(r.header.baseMtimeMs, 1765000000123);
    EXPECT_EQ(r.header.codePage, "koi8-r");
    EXPECT_TRUE(journal::BaseMatches(r.header, Base));
    EXPECT_FALSE(journal::BaseMatches(r.header, Base + " "));
    std::string changed = Base;
    changed[3] ^= 1;
    EXPECT_FALSE(journal::BaseMatches(r.header, changed));
    ASSERT_EQ(r.edits.size(), Edits.size());
    const journal::Replayed out = journal::Replay(r, Base);
    ASSERT_TRUE(out.ok);
    EXPECT_EQ(out.text, applied(Base, Edits, Edits.size()));
    EXPECT_FALSE(out.style);
}

TEST(JournalFormat, SnapshotMakesEverythingBeforeItObsolete) {
    std::string bytes = journalOf(Base, Edits);
    journal::appendSnapshot(bytes, LineBreak::Lf, "снимок\nтекста");
    journal::appendEdit(bytes, 12, 1, "!"); // the break after "снимок" (UTF-8 here)
    const Reading r = journal::read(bytes);
    ASSERT_EQ(r.status, Reading::Status::Whole);
    ASSERT_TRUE(r.snapshot);
    EXPECT_FALSE(journal::NeedsBase(r));
    const journal::Replayed out = journal::Replay(r, "a base that is not used");
    ASSERT_TRUE(out.ok);
    EXPECT_EQ(out.text, "снимок!текста");
    EXPECT_EQ(out.style, LineBreak::Lf);
}

// Cut at every length: never read past the sound part, and what is read
// replays to the text after exactly the whole records kept.
TEST(JournalFormat, CutAtEveryLengthKeepsTheWholeRecordsBeforeTheCut) {
    const std::string bytes = journalOf(Base, Edits);
    std::vector<size_t> ends; // where each edit record ends
    {
        std::string prefix = journalOf(Base, {});
        ends.push_back(prefix.size());
        for (const PlainEdit &e : Edits) {
            journal::appendEdit(prefix, e.position, e.removed, e.inserted);
            ends.push_back(prefix.size());
        }
    }
    for (size_t cut = 0; cut <= bytes.size(); ++cut) {
        const Reading r = journal::read(std::string_view(bytes).substr(0, cut));
        SCOPED_TRACE(cut);
        if (cut < ends[0]) {
            EXPECT_EQ(r.status, Reading::Status::Empty);
            continue;
        }
        const size_t whole = static_cast<size_t>(std::upper_bound(ends.begin(), ends.end(), cut) - ends.begin()) - 1;
        EXPECT_EQ(r.status, cut == ends[whole] ? Reading::Status::Whole : Reading::Status::CutTail);
        EXPECT_EQ(r.soundBytes, ends[whole]);
        ASSERT_EQ(r.edits.size(), whole);
        const journal::Replayed out = journal::Replay(r, Base);
        ASSERT_TRUE(out.ok);
        EXPECT_EQ(out.text, applied(Base, Edits, whole));
    }
}

// Any one byte changed: the record holding it is left out with all after it
// (or the journal refused, when it is the magic or the header).
TEST(JournalFormat, ADamagedByteEndsTheSoundPart) {
    const std::string bytes = journalOf(Base, Edits);
    const size_t headerEnd = journalOf(Base, {}).size();
    for (size_t at = 0; at < bytes.size(); ++at) {
        std::string damaged = bytes;
        damaged[at] = static_cast<char>(damaged[at] ^ 0x20);
        const Reading r = journal::read(damaged);
        SCOPED_TRACE(at);
        if (at < headerEnd) {
            EXPECT_NE(r.status, Reading::Status::Whole);
            EXPECT_TRUE(r.edits.empty());
            continue;
        }
        EXPECT_EQ(r.status, Reading::Status::CutTail);
        EXPECT_LE(r.soundBytes, at);
        const journal::Replayed out = journal::Replay(r, Base);
        ASSERT_TRUE(out.ok);
        EXPECT_EQ(out.text, applied(Base, Edits, r.edits.size()));
    }
}

TEST(JournalFormat, ForeignFilesAreRefused) {
    const std::string sound = journalOf(Base, Edits);
    const std::vector<std::string> foreign = {
        "plain text, not a journal",
        std::string("QLJRNL2\n") + sound.substr(8), // another version's magic
        std::string(sound.substr(0, 8)) + "E" + sound.substr(9), // first record not a header
        "\x7f" "ELF\x02\x01\x01",
    };
    for (const std::string &bytes : foreign) {
        const Reading r = journal::read(bytes);
        EXPECT_EQ(r.status, Reading::Status::Refused) << bytes.substr(0, 12);
        EXPECT_FALSE(journal::Replay(r, Base).ok);
    }
}

// An edit outside the text means the journal is not what it claims: refused
// as a whole rather than applied in part.
TEST(JournalFormat, AnEditOutsideTheTextFailsTheReplay) {
    for (const PlainEdit &bad : std::vector<PlainEdit>{{100, 0, "x"}, {5, 100, ""}, {0xFFFFFFFFu, 1, ""},
                                                      {10, 0xFFFFFFF0u, "y"}}) {
        const journal::Replayed out = journal::Replay(journal::read(journalOf(Base, {{0, 0, "a"}, bad})), Base);
        EXPECT_FALSE(out.ok) << bad.position << " " << bad.removed;
    }
}

TEST(JournalFormat, RandomBytesNeverCrashAndAreNeverTakenForAJournal) {
    std::mt19937 rng(7);
    for (int i = 0; i < 2000; ++i) {
        std::string bytes(rng() % 200, '\0');
        for (char &c : bytes)
            c = static_cast<char>(rng());
        if (i % 2)
            bytes = std::string(journal::Magic) + bytes; // past the magic at least
        const Reading r = journal::read(bytes);
        EXPECT_NE(r.status, Reading::Status::Whole);
        journal::Replay(r, Base);
    }
}

// Edits spread over a large text, far from each other, replay like the plain
// string does; the replay works block by block.
TEST(JournalFormat, ReplayOverManyBlocksAgreesWithAPlainString) {
    std::mt19937 rng(11);
    std::string base(1 << 20, 'a');
    for (char &c : base)
        c = static_cast<char>('a' + rng() % 26);
    std::vector<PlainEdit> edits;
    size_t length = base.size();
    for (int i = 0; i < 3000; ++i) {
        PlainEdit e;
        e.position = static_cast<uint32_t>(rng() % (length + 1));
        const uint32_t room = static_cast<uint32_t>(length - e.position);
        e.removed = i % 50 == 0 ? std::min<uint32_t>(room, 200000) : std::min<uint32_t>(room, rng() % 8);
        e.inserted = std::string(i % 97 == 0 ? 150000 : rng() % 6, static_cast<char>('A' + i % 26));
        length = length - e.removed + e.inserted.size();
        edits.push_back(std::move(e));
    }
    const journal::Replayed out = journal::Replay(journal::read(journalOf(base, edits)), base);
    ASSERT_TRUE(out.ok);
    EXPECT_EQ(out.text, applied(base, edits, edits.size()));
}
