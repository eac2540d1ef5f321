#include "codepage/CaseTransform.h"

#include "codepage/CaseMap.h"

#include <algorithm>

namespace {

// A letter after a word character continues a word and goes to lower case;
// any other letter starts one. Each decision looks at the byte as it was
// before the change, so the result does not depend on the order of work.
std::string titleCase(std::string_view text, int prevByte) {
    std::string out(text.size(), '\0');
    bool afterWordChar = prevByte >= 0 && prevByte <= 255
                         && casemap::isWordChar(static_cast<unsigned char>(prevByte));
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        out[i] = static_cast<char>(afterWordChar ? casemap::toLower(b) : casemap::toUpper(b));
        afterWordChar = casemap::isWordChar(b);
    }
    return out;
}

// A byte that upper-casing would change is a small letter and goes up; every
// other byte goes through the lower-case mapping, which leaves caseless ones.
std::string toggleCase(std::string_view text) {
    std::string out(text.size(), '\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        const unsigned char up = casemap::toUpper(b);
        out[i] = static_cast<char>(up != b ? up : casemap::toLower(b));
    }
    return out;
}

} // namespace

std::string ChangeCase(CaseKind kind, std::string_view selected, int prevByte) {
    switch (kind) {
    case CaseKind::Upper:
        return casemap::upper(selected);
    case CaseKind::Lower:
        return casemap::lower(selected);
    case CaseKind::Title:
        return titleCase(selected, prevByte);
    case CaseKind::Toggle:
        return toggleCase(selected);
    }
    return std::string(selected);
}

int ByteBefore(std::string_view text, int pos) {
    if (pos <= 0 || text.empty())
        return NoPrevByte;
    const std::size_t i = std::min(static_cast<std::size_t>(pos), text.size()) - 1;
    return static_cast<unsigned char>(text[i]);
}

const codepages::ByteTable *CaseTable(CaseKind kind) {
    if (kind == CaseKind::Title)
        return nullptr;
    // Each table is the transform itself applied to every byte once.
    static const auto tableOf = [](CaseKind k) {
        std::string all(256, '\0');
        for (int b = 0; b < 256; ++b)
            all[static_cast<std::size_t>(b)] = static_cast<char>(b);
        const std::string mapped = ChangeCase(k, all);
        codepages::ByteTable table{};
        for (int b = 0; b < 256; ++b)
            table[static_cast<std::size_t>(b)] = static_cast<unsigned char>(mapped[static_cast<std::size_t>(b)]);
        return table;
    };
    static const codepages::ByteTable upper = tableOf(CaseKind::Upper);
    static const codepages::ByteTable lower = tableOf(CaseKind::Lower);
    static const codepages::ByteTable toggle = tableOf(CaseKind::Toggle);
    return kind == CaseKind::Upper ? &upper : kind == CaseKind::Lower ? &lower : &toggle;
}
