/*
 * Qt converts the UTF-8 and cp1251 the rest; invalid UTF-8 does not come back as the same bytes.
 */
#include "codepage/DocumentText.h"

#include "codepage/Cp1251.h"

QString DecodeText(TextEncoding encoding, std::string_view bytes) {
    if (encoding == TextEncoding::Utf8)
        return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
    return cp1251::decode(bytes);
}

std::string EncodeText(TextEncoding encoding, QStringView text) {
    if (encoding == TextEncoding::Utf8) {
        const QByteArray bytes = text.toUtf8();
        return std::string(bytes.constData(), size_t(bytes.size()));
    }
    return cp1251::encode(cp1251::normalize(text));
}

bool HoldsText(TextEncoding encoding, QStringView text) {
    // Normalizing alters only characters the page lacks, so equality means nothing is lost; a "?"
    // already in the text still passes.
    return encoding == TextEncoding::Utf8 || cp1251::normalize(text) == text;
}
