/*
 * Tests how the bytes of a language file become key and value entries, and how those keys are
 * matched against the program's own tables. The LanguageLine and LanguageText tests work on
 * strings in memory: one line, the splitting into lines, then whole texts. The LanguageFileRead
 * fixture puts real files in a temporary directory to check success, failure and the size limit.
 * The LanguageKeys tests cover the caption and string tables. Parsing and matching are separate
 * steps: the parser passes on unknown keys and any letter case, and whoever applies the entries
 * filters and lowers them.
 */
#include "lang/LanguageFile.h"
#include "lang/LanguageKeys.h"
#include "lang/UiStrings.h"
#include "codepage/CodePage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <random>
#include <string>
#include <vector>

namespace {

// Writes the bytes unchanged, since the file is not opened in text mode, so the line breaks under
// test reach the disk as given. The file is closed when f goes out of scope, before the test reads
// it. A failed ASSERT here leaves only this helper; the calling test goes on with the failure
// recorded.
void writeFile(const QString &path, const std::string &bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes.data(), qint64(bytes.size())), qint64(bytes.size()));
}

} // namespace

TEST(LanguageLine, KeyAndValueByTheRule) {
    struct Case {
        std::string line;
        // Empty when the line must give no entry at all.
        std::optional<std::pair<std::string, std::string>> entry;
    };
    // The line is split at its first equals sign. The key loses the blanks at both ends; the value
    // loses leading blanks and equals signs in any mixture, and trailing blanks. So "key= =  ==
    // value" splits after "key", the run " =  ==  " is skipped and "value" is left, while the
    // second sign in "a=b" stays because a letter comes before it. Only the space counts as a
    // blank: tabs, a byte order mark and zero bytes are kept as data. The explicit length 7 keeps
    // the zero bytes from ending the string.
    const Case cases[] = {
        {"  Save As   =   Keep &as...  ", {{"Save As", "Keep &as..."}}},
        {"find next = = Weiter", {{"find next", "Weiter"}}},
        {"key= =  ==  value", {{"key", "value"}}},
        {"OK=\xD5\xEE\xF0\xEE\xF8\xEE", {{"OK", "\xD5\xEE\xF0\xEE\xF8\xEE"}}},
        {"Page Setup W=Seite", {{"Page Setup W", "Seite"}}},
        {"key = a=b", {{"key", "a=b"}}},
        {"key = inner  blanks  stay  ", {{"key", "inner  blanks  stay"}}},
        {"select  all = x", {{"select  all", "x"}}},
        {"\xEF\xBB\xBF" "file=Datei", {{"\xEF\xBB\xBF" "file", "Datei"}}},
        {"\tfile=Datei", {{"\tfile", "Datei"}}},
        {"file\t= Datei\t", {{"file\t", "Datei\t"}}},
        {std::string("a\0b=c\0d", 7), {{std::string("a\0b", 3), std::string("c\0d", 3)}}},
        {"no equals sign here", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"=value", std::nullopt},        // empty key
        {"   =  value", std::nullopt},   // empty key
        {"key =", std::nullopt},         // empty value
        {"key = =  = ", std::nullopt},   // empty value
        {"=", std::nullopt},
    };
    for (const Case &c : cases) {
        const auto entry = ParseLanguageLine(c.line);
        // Stops at a mismatch, so the expected entry is never dereferenced below when it is
        // absent.
        ASSERT_EQ(entry.has_value(), c.entry.has_value()) << c.line;
        if (entry) {
            EXPECT_EQ(entry->key, c.entry->first) << c.line;
            EXPECT_EQ(entry->value, c.entry->second) << c.line;
        }
    }
}

TEST(LanguageLine, SplitAtEveryLineBreakStyle) {
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    };
    // CR LF is one break, and a lone CR or LF is one too. A break ends a line and does not begin
    // another, so "a\r\n" gives one line, while in "a\n\r" the LF ends "a" and the CR ends an
    // empty second line.
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
        {"a\r\n", {"a"}},
        {"a\n\nb", {"a", "", "b"}},
        {"a\n\r", {"a", ""}},
        {"\r\r\n", {"", ""}},
        {"\r\n\r\n", {"", ""}},
        {std::string("x\0y\n", 4), {std::string("x\0y", 3)}},
    };
    for (const Case &c : cases) {
        const auto lines = SplitLines(c.bytes);
        // Copied into strings so that the result compares directly with the expected vector.
        std::vector<std::string> got(lines.begin(), lines.end());
        EXPECT_EQ(got, c.lines);
    }
}

TEST(LanguageText, EntriesInFileOrderSoTheLaterWins) {
    // The CR that ends the second piece and the LF alone in the third form a single break. The
    // byte order mark is a literal of its own because the "e" of "edit" would otherwise be read as
    // part of the hex escape. The note has no equals sign and "ok=" has no value, which leaves
    // four entries, the last one without a line break after it.
    const std::string text = "; a note\r\n"
                             "file = First\r"
                             "\n"
                             "\xEF\xBB\xBF" "edit=Skipped by its key\n"
                             "FILE = Second\n"
                             "ok=\n"
                             "cancel = Abbrechen";
    const auto entries = ParseLanguageText(text);
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].key, "file");
    EXPECT_EQ(entries[0].value, "First");
    EXPECT_EQ(entries[1].key, "\xEF\xBB\xBF" "edit");
    EXPECT_EQ(entries[2].key, "FILE");
    EXPECT_EQ(entries[2].value, "Second");
    EXPECT_EQ(entries[3].key, "cancel");
    EXPECT_EQ(entries[3].value, "Abbrechen");

    // What a caller applying them in order ends with, per matched key.
    std::map<std::string, std::string> applied;
    // The marked "edit" key matches nothing and is dropped. "file" and "FILE" lower to the same
    // map key, so the second assignment replaces "First".
    for (const auto &e : entries)
        if (IsLanguageKey(e.key))
            applied[LowerKey(e.key)] = e.value;
    EXPECT_EQ(applied.size(), 2u);
    EXPECT_EQ(applied["file"], "Second");
    EXPECT_EQ(applied["cancel"], "Abbrechen");
}

TEST(LanguageText, FileWithoutAnyEntryGivesNothing) {
    EXPECT_TRUE(ParseLanguageText("just notes\r\nno entries\n\n").empty());
}

TEST(LanguageText, HugeAndBinaryInputCompletes) {
    // One endless line: a single entry with the whole tail as its value.
    std::string line = "file = ";
    line.append(30'000'000, 'x');
    const auto one = ParseLanguageText(line);
    // The blank after the equals sign is not part of the value, so exactly the appended bytes are
    // counted.
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].value.size(), 30'000'000u);

    // A long run of "=" and blanks must not make the value scan repeat.
    const std::string equals = "k" + std::string(20'000'000, '=') + std::string(20'000'000, ' ');
    EXPECT_TRUE(ParseLanguageText(equals).empty());

    // Random bytes: every entry obeys the rule's shape.
    std::mt19937 rng(42);
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::string binary(8'000'000, '\0');
    for (char &c : binary)
        c = char(rng() & 0xFF);
    for (const auto &e : ParseLanguageText(binary)) {
        ASSERT_FALSE(e.key.empty());
        ASSERT_FALSE(e.value.empty());
        // A key cannot hold an equals sign because the first one ends it. A value may hold one,
        // but not at its front.
        ASSERT_EQ(e.key.find_first_of("\r\n="), std::string::npos);
        ASSERT_NE(e.key.front(), ' ');
        ASSERT_NE(e.key.back(), ' ');
        ASSERT_NE(e.value.front(), ' ');
        ASSERT_NE(e.value.front(), '=');
        ASSERT_NE(e.value.back(), ' ');
        ASSERT_EQ(e.value.find_first_of("\r\n"), std::string::npos);
    }
}

// Each test gets a fixture of its own, and with it a new directory that is removed when the
// fixture is destroyed.
class LanguageFileRead : public ::testing::Test {
protected:
    // Only builds the name; nothing is created, which is how the missing file stays missing.
    QString path(const QString &name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

TEST_F(LanguageFileRead, ReadsEntriesOfAFile) {
    writeFile(path("de.lng"), "file=&Datei\r\nsave as = Speichern &unter...\r\n");
    // The list starts with an old entry, so a size of two shows that reading replaces the contents
    // instead of appending.
    std::vector<TLanguageEntry> entries{{"stale", "entry"}};
    ASSERT_TRUE(ReadLanguageFile(path("de.lng"), entries));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].key, "save as");
    EXPECT_EQ(entries[1].value, "Speichern &unter...");
}

// A file without entries is a success with an empty list, which a caller can tell from a failure
// by the return value.
TEST_F(LanguageFileRead, EmptyOrEntrylessFileIsReadable) {
    writeFile(path("empty.lng"), "");
    writeFile(path("notes.lng"), "nothing to see\n");
    std::vector<TLanguageEntry> entries;
    EXPECT_TRUE(ReadLanguageFile(path("empty.lng"), entries));
    EXPECT_TRUE(entries.empty());
    EXPECT_TRUE(ReadLanguageFile(path("notes.lng"), entries));
    EXPECT_TRUE(entries.empty());
}

TEST_F(LanguageFileRead, UnreadableFilesFailWithoutEntries) {
    // Filled beforehand to show that a failed read also empties the list.
    std::vector<TLanguageEntry> entries{{"stale", "entry"}};
    EXPECT_FALSE(ReadLanguageFile(path("missing.lng"), entries));
    EXPECT_TRUE(entries.empty());
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.lng"));
    EXPECT_FALSE(ReadLanguageFile(path("folder.lng"), entries));
    // This device never comes to an end, so it has to be refused rather than read through.
    EXPECT_FALSE(ReadLanguageFile(QStringLiteral("/dev/zero"), entries));
    EXPECT_FALSE(ReadLanguageFile(QString(), entries));
}

TEST_F(LanguageFileRead, SizeLimitIsExact) {
    std::string atLimit = "file=";
    // The five bytes of "file=" count towards the limit. The zero bytes are neither blanks nor
    // line breaks, so all of them end up in the one value.
    atLimit.append(std::size_t(MaxLanguageFileSize) - atLimit.size(), '\0'); // binary, one line
    writeFile(path("limit.lng"), atLimit);
    std::vector<TLanguageEntry> entries;
    ASSERT_TRUE(ReadLanguageFile(path("limit.lng"), entries));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].value.size(), atLimit.size() - 5);

    // One byte past the limit. The list still holds the entry from the file before, so finding it
    // empty shows that the refusal cleared it.
    writeFile(path("over.lng"), atLimit + "x");
    EXPECT_FALSE(ReadLanguageFile(path("over.lng"), entries));
    EXPECT_TRUE(entries.empty());
}

TEST(LanguageKeys, AHundredAndFortyTwoDistinctLowerCaseKeys) {
    std::set<std::string> keys;
    for (const auto &k : CaptionKeys())
        keys.insert(k.key);
    for (const auto &e : TUiStrings::entries())
        keys.insert(e.key);
    // The set counts a key once even if both tables name it.
    EXPECT_EQ(keys.size(), std::size_t(LanguageKeyCount));
    EXPECT_EQ(LanguageKeyCount, 143);
    for (const auto &k : keys) {
        // Matching lowers the key it is given and then compares exactly, so a table key with a
        // capital letter could not be found.
        EXPECT_EQ(LowerKey(k), k);
        EXPECT_TRUE(IsLanguageKey(k)) << k;
    }
}

// A code page the language may rename has an entry under the list's key,
// and shows the list's name until a language file says otherwise.
TEST(LanguageKeys, EveryCodePageALanguageRenamesHasItsEntry) {
    const TUiStrings strings;
    // Counted so that the loop cannot pass by finding no page with a key.
    int renamed = 0;
    for (const TCodePageInfo &page : CodePageList()) {
        if (!page.nameKey)
            continue;
        ++renamed;
        EXPECT_TRUE(IsLanguageKey(page.nameKey)) << page.nameKey;
        EXPECT_EQ(strings.text(page.nameKey), page.name) << page.nameKey;
    }
    EXPECT_EQ(renamed, 4); // the three pages added to the first ones, and UTF-8 with its mark
}

TEST(LanguageKeys, CaptionTableInMenuOrder) {
    const auto &keys = CaptionKeys();
    EXPECT_STREQ(keys.front().key, "file");
    EXPECT_STREQ(keys.back().key, "go to position");
    const int convert = CaptionKeyIndex("convert");
    // An unknown key gives -1, which must not be used as an index below.
    ASSERT_GE(convert, 0);
    EXPECT_STREQ(keys[convert].target, "Convert1");
    EXPECT_STREQ(keys[convert].caption, "C&onvert");
    EXPECT_STREQ(keys[convert].target2, "Convert2");
    EXPECT_STREQ(keys[convert].caption2, "Convert");
    for (const auto &k : keys)
        if (std::string(k.key) != "convert")
            EXPECT_EQ(k.target2, nullptr) << k.key;
    const int saveAs = CaptionKeyIndex("Save As");
    ASSERT_GE(saveAs, 0);
    EXPECT_STREQ(keys[saveAs].target, "FileSaveAs");
    EXPECT_STREQ(keys[saveAs].caption, "Save &As...");
}

TEST(LanguageKeys, MatchingLowersAsciiOnlyThenComparesExactly) {
    struct Case {
        std::string key;
        bool known;
        int captionIndex; // -1: not a caption key
    };
    // The two answers are independent: "OK" is a known key but belongs to no caption, so its index
    // is -1. Blanks count in the comparison, so a doubled or trailing one makes the key unknown.
    const Case cases[] = {
        {"OK", true, -1},
        {"Page Setup W", true, -1},
        {"PAGE SETUP", true, CaptionKeyIndex("page setup")},
        {"page  setup", false, -1},
        {"page setup ", false, -1},
        {"\tfile", false, -1},
        {"\xEF\xBB\xBF" "file", false, -1},
        {"", false, -1},
        {"Can't Open", true, -1},
        {"\xD4\xE0\xE9\xEB", false, -1}, // a Cyrillic word is not a key
    };
    for (const Case &c : cases) {
        EXPECT_EQ(IsLanguageKey(c.key), c.known) << c.key;
        EXPECT_EQ(CaptionKeyIndex(c.key), c.captionIndex) << c.key;
    }
    // The table takes its expected index from the same function, so this makes sure that both
    // calls did not simply return -1.
    EXPECT_GE(CaptionKeyIndex("PAGE SETUP"), 0);
    // Only A to Z are lowered: Cyrillic capitals stay capitals.
    EXPECT_EQ(LowerKey("ABC xyz \xC0\xDF\xA8"), "abc xyz \xC0\xDF\xA8");
}
