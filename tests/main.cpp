// Test entry point: one application object (the program's own, a
// QApplication) on Qt's offscreen platform for the whole run, with the
// desktop's URL handler out of reach.
#include "platform/QtApplication.h"

#include <QDesktopServices>
#include <QObject>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// A link handed to the system would open the desktop's browser or mail
// program; every test gives the window a link opener of its own, and a link
// that still reaches the system fails the test that sent it.
class NoDesktopUrls : public QObject {
    Q_OBJECT
public slots:
    void open(const QUrl &url) {
        ADD_FAILURE() << "a test handed " << url.toString().toStdString() << " to the desktop";
    }
};

} // namespace

int main(int argc, char **argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TQtApplication app(argc, argv);
    NoDesktopUrls noDesktopUrls;
    for (const char *scheme : {"http", "https", "ftp", "mailto", "file"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &noDesktopUrls, "open");
    const int result = RUN_ALL_TESTS();
    for (const char *scheme : {"http", "https", "ftp", "mailto", "file"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    return result;
}

#include "main.moc"
