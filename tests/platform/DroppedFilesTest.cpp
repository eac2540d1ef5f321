#include "platform/DroppedFiles.h"

#include <QMimeData>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

TEST(DroppedFiles, OnlyADropOfLocalFilesOpensThem) {
    struct Case {
        QList<QUrl> urls;
        QString text;
        QStringList files;
    };
    const Case cases[] = {
        // What a file manager gives: the URLs, and the paths as text.
        {{QUrl::fromLocalFile("/home/u/письмо.txt")}, "/home/u/письмо.txt", {"/home/u/письмо.txt"}},
        {{QUrl::fromLocalFile("/a b.txt"), QUrl::fromLocalFile("/c.txt")}, {}, {"/a b.txt", "/c.txt"}},
        // Text, a web address, or a mixture: text to insert.
        {{}, "/home/u/a.txt", {}},
        {{QUrl("https://example.org/a.txt")}, "https://example.org/a.txt", {}},
        {{QUrl::fromLocalFile("/c.txt"), QUrl("https://example.org/")}, {}, {}},
    };
    for (const Case &c : cases) {
        QMimeData data;
        if (!c.urls.isEmpty())
            data.setUrls(c.urls);
        if (!c.text.isEmpty())
            data.setText(c.text);
        EXPECT_EQ(DroppedFiles(data), c.files) << c.text.toStdString();
    }
}

} // namespace
