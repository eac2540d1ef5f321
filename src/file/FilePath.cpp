/*
 * Builds a name's three forms once into a shared constant block; all empty paths made by default
 * share a single one.
 */
#include "file/FilePath.h"

#include "file/NativeName.h"

FilePath::FilePath() {
    static const std::shared_ptr<const Data> empty = std::make_shared<const Data>();
    d_ = empty;
}

FilePath::FilePath(const QString &name) : FilePath(name, NativeName(name)) {}

FilePath::FilePath(QString name, QByteArray native) {
    // Made first, because the next line moves `name` away.
    QString shown = DisplayName(name);
    d_ = std::make_shared<const Data>(Data{std::move(name), std::move(native), std::move(shown)});
}

FilePath FilePath::FromNative(const QByteArray &bytes) { return FilePath(NameFromNative(bytes), bytes); }
