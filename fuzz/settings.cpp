// The settings file: whatever bytes it holds, loading and applying them to
// the main window and writing them back never crashes or asks anything, and
// writes exactly one record. What is written then survives a second load,
// apply and save unchanged: the window keeps what it was given.

#include "FuzzWindow.h"
#include "settings/SettingsRecord.h"

#include <QFile>

#include <cstdint>
#include <cstdlib>

namespace {

QByteArray readAll(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void writeAll(const QString &path, const std::uint8_t *data, std::size_t size) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
        std::abort();
}

QByteArray roundTrip(TForm1 &form, const QString &path) {
    form.LoadSettings();
    form.SaveSettings();
    return readAll(path);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    FuzzWindow &window = FuzzWindow::get();
    // The window's folder stays as it is for the whole run, and so does the
    // file's place in it.
    static const QString path = SettingsFilePath(window.exePath());
    writeAll(path, data, size);
    const QByteArray first = roundTrip(*window.form, path);
    if (first.size() != int(sizeof(TSettingsRecord)))
        std::abort();
    const QByteArray second = roundTrip(*window.form, path);
    if (second != first)
        std::abort();
    return 0;
}
