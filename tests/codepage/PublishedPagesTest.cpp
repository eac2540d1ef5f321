// The published character tables against the system's iconv.

#include "codepage/PublishedPages.h"
#include "support/Iconv.h"

#include <gtest/gtest.h>

#include <QString>

using testsupport::iconvEachByte;

namespace {

TEST(PublishedPages, EveryByteIsTheCharacterIconvReadsItAs) {
    const struct {
        const char *iconvName;
        const codepages::CharTable &table;
    } pages[] = {
        {"KOI8-R", codepages::Koi8rToUnicodeTable},
        {"CP866", codepages::Cp866ToUnicodeTable},
        {"CP1252", codepages::Cp1252ToUnicodeTable},
        {"ISO-8859-1", codepages::Latin1ToUnicodeTable},
    };
    std::vector<int> bytes;
    // Newline stays out of the batch handed to iconv and gets a check of its own after the loop.
    for (int b = 0; b < 256; ++b)
        if (b != '\n')
            bytes.push_back(b);
    for (const auto &page : pages) {
        // images runs parallel to bytes, not to byte values. With 10 left out, the entry at index
        // 10 belongs to byte 11, so the table has to be indexed by b and never by i.
        const auto images = iconvEachByte(page.iconvName, "UTF-8", bytes);
        int unassigned = 0;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            const int b = bytes[i];
            if (images[i].empty()) {
                // Only Windows-1252 leaves bytes unassigned; they keep their value.
                ++unassigned;
                EXPECT_EQ(int(page.table[b]), b) << page.iconvName << " byte " << b;
                continue;
            }
            const QString c = QString::fromUtf8(images[i]);
            // One UTF-16 unit is required before c[0] is read; the assert ends the test on any
            // other size.
            ASSERT_EQ(c.size(), 1) << page.iconvName << " byte " << b;
            EXPECT_EQ(page.table[b], c[0].unicode()) << page.iconvName << " byte " << b;
        }
        // The exact count keeps the branch for empty images from hiding a failed conversion: a
        // page without gaps must have none. The string_view makes this a comparison of text, where
        // two char pointers would compare addresses.
        EXPECT_EQ(unassigned, std::string_view(page.iconvName) == "CP1252" ? 5 : 0) << page.iconvName;
        EXPECT_EQ(page.table['\n'], u'\n');
    }
}

} // namespace
