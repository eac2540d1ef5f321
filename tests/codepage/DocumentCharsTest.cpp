// A document's bytes as characters and back: nothing the rules leave alone
// changes, a byte of no valid UTF-8 sequence included.

#include "codepage/DocumentChars.h"

#include <gtest/gtest.h>

namespace {

TEST(DocumentChars, EveryByteComesBackInBothEncodings) {
    const std::string cases[] = {
        "plain ASCII\r\n",
        "\xD0\x9F\xD1\x80\xD0\xB8 \xF0\x9F\x98\x80 \xE2\x84\x96", // Cyrillic, an emoji, the numero sign
        "\xFF\xC0\x80 \xED\xA0\x80 \xD0", // bytes of no valid sequence, a surrogate's, a cut one
        std::string("\x00\x98\xC0\xFF", 4),
    };
    for (const std::string &bytes : cases)
        for (const TextEncoding encoding : {TextEncoding::Windows1251, TextEncoding::Utf8})
            EXPECT_EQ(EncodeDocumentText(DecodeDocumentText(bytes, encoding), encoding), bytes);
}

TEST(DocumentChars, Utf8IsReadAsItsCharactersAndStrayBytesAsNoLetters) {
    const QString text = DecodeDocumentText("\xD0\xAF\xFFz", TextEncoding::Utf8);
    ASSERT_EQ(text.size(), 3);
    EXPECT_EQ(text[0], QChar(0x42F));
    EXPECT_FALSE(text[1].isLetter());
    EXPECT_EQ(text[2], QLatin1Char('z'));
    // What a rule made of the letters goes out as UTF-8, the stray byte as it was.
    EXPECT_EQ(EncodeDocumentText(QString(QChar(0x44F)) + text[1] + QChar(0x437), TextEncoding::Utf8),
              "\xD1\x8F\xFF\xD0\xB7");
}

} // namespace
