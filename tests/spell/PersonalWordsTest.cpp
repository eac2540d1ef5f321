// The personal word list: one UTF-8 word a line, damaged lines passed over
// and kept.
#include "spell/PersonalWords.h"
#include "SpellFixture.h"

#include <gtest/gtest.h>

#include "support/Fifo.h"

#include <memory>
#include <QTemporaryDir>

#include <QFile>
#include <unistd.h>

using spelltest::w;

namespace {

TEST(PersonalWords, ADamagedFileCostsOnlyItsDamagedLines) {
    QTemporaryDir dir;
    const QString path = dir.filePath("words.txt");
    const std::string damaged = std::string("\xEF\xBB\xBF") + "кварк\r\n"  // BOM, CR LF
                                "\xFF\xFE\xD0\n"                             // not UTF-8
                                "日本\n"                                     // not in the code page
                                + std::string(5000, 'x') + "\n"              // no word is this long
                                + std::string("a\0b", 3) + "\n"              // a NUL
                                "\n"
                                "Glühwein\n"                                 // no ü in Windows-1251
                                "Quillery\n"
                                "ёжик";                                      // no final line break
    writeBytes(path, damaged);
    PersonalWords words(path);
    EXPECT_TRUE(words.contains(w("кварк")));
    EXPECT_TRUE(words.contains(w("Ёжик")));
    EXPECT_TRUE(words.contains("quillery"));
    EXPECT_FALSE(words.contains("Glhwein"));
    EXPECT_FALSE(words.contains("?"));
    EXPECT_FALSE(words.contains(std::string(5000, 'x')));
    EXPECT_FALSE(words.contains(w("日本")));

    // Adding keeps every byte that was there and starts a line of its own.
    EXPECT_TRUE(words.add(w("глюон")));
    EXPECT_EQ(readBytes(path), damaged + "\nглюон\n");
    EXPECT_TRUE(PersonalWords(path).contains(w("глюон")));
}

TEST(PersonalWords, AddCreatesTheFolderAndKeepsWhatAnotherWindowAdded) {
    QTemporaryDir dir;
    const QString path = dir.filePath("config/quillery/words.txt");
    PersonalWords first(path), second(path);
    EXPECT_TRUE(first.add(w("кварк")));
    EXPECT_TRUE(second.add(w("глюон")));
    EXPECT_EQ(readBytes(path), "кварк\nглюон\n");
}

TEST(PersonalWords, BinaryGarbageLoadsAsNothing) {
    QTemporaryDir dir;
    const QString path = dir.filePath("words.txt");
    std::string garbage;
    for (int i = 0; i < 100000; ++i)
        garbage += static_cast<char>((i * 7919) % 256);
    writeBytes(path, garbage);
    PersonalWords words(path);
    EXPECT_FALSE(words.contains(w("кварк")));
    EXPECT_TRUE(words.add(w("кварк")));
    EXPECT_TRUE(PersonalWords(path).contains(w("кварк")));
}

// A list larger than what is read is not rewritten from the part that was
// read: the words past it would be lost.
TEST(PersonalWords, AListTooLargeToReadWholeIsNeverCutShort) {
    QTemporaryDir dir;
    const QString path = dir.filePath("words.txt");
    std::string bytes;
    while (bytes.size() <= static_cast<std::size_t>(PersonalWords::MaxFileSize))
        bytes += "кварк\n";
    bytes += "глюон\n";
    writeBytes(path, bytes);
    PersonalWords words(path);
    EXPECT_TRUE(words.contains(w("кварк")));
    EXPECT_FALSE(words.contains(w("глюон"))); // past what is read
    EXPECT_FALSE(words.add(w("бозон")));
    EXPECT_TRUE(words.contains(w("бозон"))); // for this run all the same
    const std::string after = readBytes(path);
    EXPECT_TRUE(after == bytes) << "the file holds " << after.size() << " bytes of " << bytes.size();
}

TEST(PersonalWords, AFileThatCannotBeReadIsNeverReplaced) {
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    QTemporaryDir dir;
    const QString path = dir.filePath("words.txt");
    writeBytes(path, "кварк\n");
    QFile::setPermissions(path, QFileDevice::WriteOwner);
    PersonalWords words(path);
    EXPECT_FALSE(words.add(w("глюон")));
    EXPECT_TRUE(words.contains(w("глюон"))); // for this run all the same
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(readBytes(path), "кварк\n");
}

} // namespace

// A FIFO in the word list's place can neither block the start nor be taken
// for words.
TEST(PersonalWords, AFifoInItsPlaceHoldsNoWordsAndDoesNotBlock) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Quillery-words.txt"));
    ASSERT_TRUE(MakeFifo(path));
    std::unique_ptr<PersonalWords> words;
    EXPECT_TRUE(ReturnsWithoutBlocking(path, [&] { words = std::make_unique<PersonalWords>(path); }));
    ASSERT_TRUE(words);
    EXPECT_FALSE(words->contains("fifo"));
}
