#include "document/StatusText.h"

#include <QCoreApplication>
#include <algorithm>
#include <climits>

std::string GroupThousands(const std::string &digits) {
    const std::size_t n = digits.size();
    std::string result;
    result.reserve(n + n / 3);
    for (std::size_t i = 0; i < n; ++i) {
        // A blank goes before every digit that starts a group of three
        // counted from the right, except the very first digit.
        if (i > 0 && (n - i) % 3 == 0)
            result += ' ';
        result += digits[i];
    }
    return result;
}

QString SizePanelText(std::int64_t length) {
    // The count only picks the plural form; the digits keep their groups.
    const int count = int(std::clamp<std::int64_t>(length, 0, INT_MAX));
    return QCoreApplication::translate("StatusText", "%1 bytes", "size of the text in the status bar", count)
        .arg(QString::fromStdString(GroupThousands(std::to_string(length))));
}

std::string CaretPanelText(int line, int column) {
    return std::to_string(std::int64_t(line) + 1) + ": " + std::to_string(std::int64_t(column) + 1);
}

QString LineBreakName(LineBreak style) {
    switch (style) {
    case LineBreak::Lf: return QStringLiteral("LF");
    case LineBreak::Cr: return QStringLiteral("CR");
    case LineBreak::CrLf: break;
    }
    return QStringLiteral("CR LF");
}
