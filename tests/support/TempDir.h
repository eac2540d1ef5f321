/*
 * Writes and reads whole files as raw bytes. Opening for writing replaces the old content, and a
 * failure to open throws; a read that cannot open its file returns a marker text instead.
 */
#pragma once
// Small file helpers for tests.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <string>

inline void writeBytes(const QString &path, const std::string &bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write test file");
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

inline std::string readBytes(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "<unreadable>";
    const QByteArray data = f.readAll();
    return std::string(data.constData(), static_cast<size_t>(data.size()));
}
