#include "codepage/AsciiText.h"

#include <gtest/gtest.h>

#include <string>

// A byte with its high bit set is found wherever it stands: in the words the
// scan reads four at a time, and in the tail it reads byte by byte.
TEST(AsciiText, AHighByteIsFoundAtEveryPlace) {
    EXPECT_TRUE(IsAsciiText(""));
    for (size_t length : {1u, 7u, 31u, 32u, 33u, 64u, 100u}) {
        std::string text(length, 'a');
        text[length / 2] = '\x7F';
        EXPECT_TRUE(IsAsciiText(text)) << length;
        for (size_t at = 0; at < length; ++at) {
            for (char high : {'\x80', '\xC0', '\xFF'}) {
                std::string with = text;
                with[at] = high;
                EXPECT_FALSE(IsAsciiText(with)) << length << " " << at;
            }
        }
    }
}
