#pragma once
// The edits the killed helper applies, drawn from a seed so that the test
// that kills it can apply the same ones and know every text the helper had.

#include "text/TextDocument.h"

#include <algorithm>
#include <random>
#include <string>

struct KillEdits {
    std::mt19937 rng;
    int cursor = 0;
    bool wholeChanges; // now and then a change of the whole text (small documents only)

    KillEdits(unsigned seed, bool whole) : rng(seed), wholeChanges(whole) {}

    // Applies the next edit to doc: typing, deleting and replacing near a
    // wandering caret, now and then far away.
    void applyNext(TextDocument &doc) {
        const int length = doc.length();
        const unsigned roll = rng() % 1000;
        if (wholeChanges && roll < 4) {
            std::string text = doc.text();
            text += "*";
            doc.replaceAll(std::move(text));
            return;
        }
        if (roll < 30)
            cursor = static_cast<int>(rng() % static_cast<unsigned>(length + 1));
        cursor = std::clamp(cursor + static_cast<int>(rng() % 21) - 10, 0, length);
        const int removed = roll < 300 ? static_cast<int>(rng() % 6) : 0;
        std::string inserted(roll % 3 == 0 ? 0 : 1 + rng() % 4, ' ');
        for (char &c : inserted)
            c = static_cast<char>(0xC0 + rng() % 64); // Cyrillic letters in Windows-1251
        if (roll % 97 == 0)
            inserted += "\r\n";
        cursor += doc.replace(cursor, removed, inserted, EditKind::Typing);
    }
};
