#pragma once
// A file's name as one value from the dialog to the disk: the name as the
// program holds it (see NativeName.h), the bytes the system's calls take and
// the form a title or a message shows. The bytes and the shown form are made
// once, when the value is made, and every copy shares them, so that the
// session, the file functions, the journal and the disk watch hand one name
// along instead of turning the same string into bytes at every step.

#include <QByteArray>
#include <QString>

#include <memory>

class FilePath {
public:
    // The empty name (an untitled document before its first name).
    FilePath();
    // The name as given (a dialog's, the command line's): its bytes and its
    // shown form are made here.
    explicit FilePath(const QString &name);
    // The name the system spelt in these bytes (a journal's header, a link's
    // target).
    static FilePath FromNative(const QByteArray &bytes);

    // The name as given, every byte recoverable from it.
    const QString &name() const { return d_->name; }
    // The bytes for the system's calls.
    const QByteArray &native() const { return d_->native; }
    // For the eye: each byte that is no UTF-8 is a replacement character.
    const QString &shown() const { return d_->shown; }
    bool isEmpty() const { return d_->native.isEmpty(); }

private:
    struct Data {
        QString name;
        QByteArray native;
        QString shown;
    };
    FilePath(QString name, QByteArray native);
    std::shared_ptr<const Data> d_;
};
