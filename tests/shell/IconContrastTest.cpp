// The toolbar's pictures stay readable on light and dark colour schemes: a
// picture reads by its outline, so its outer edge must stand out from the
// toolbar behind it.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QString>

#include <gtest/gtest.h>

#include <cmath>

namespace {

double distance(QColor a, QColor b) {
    const double dr = a.redF() - b.redF(), dg = a.greenF() - b.greenF(), db = a.blueF() - b.blueF();
    return std::sqrt((dr * dr + dg * dg + db * db) / 3);
}

// Share of the picture's outer edge, `ring` pixels deep, that stands out
// from the background it is drawn on: an outline, or what lies just inside a
// rim that matches the background.
double edgeStandingOut(const QImage &icon, QColor background, int ring) {
    QImage image = icon.convertToFormat(QImage::Format_ARGB32);
    image.setDevicePixelRatio(1); // pixel for pixel, whatever the file's scale
    QImage canvas(image.size(), QImage::Format_ARGB32);
    canvas.fill(background);
    {
        QPainter painter(&canvas);
        painter.drawImage(0, 0, image);
    }
    auto opaque = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < image.width() && y < image.height() && qAlpha(image.pixel(x, y)) >= 128;
    };
    int edge = 0, standing = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (!opaque(x, y))
                continue;
            bool onEdge = false;
            for (int dy = -ring; dy <= ring && !onEdge; ++dy)
                for (int dx = -ring; dx <= ring && !onEdge; ++dx)
                    onEdge = !opaque(x + dx, y + dy);
            if (!onEdge)
                continue;
            ++edge;
            if (distance(canvas.pixelColor(x, y), background) >= 0.25)
                ++standing;
        }
    return edge ? double(standing) / edge : 0;
}

TEST(ToolbarIcons, OutlinesStandOutOnLightAndDarkBackgrounds) {
    const QColor light(0xEF, 0xEF, 0xEF), dark(0x31, 0x36, 0x3B);
    for (int n = 0; n < 16; ++n) {
        for (int scale : {1, 2, 3}) {
            const QString path = QStringLiteral(":/icons/image%1").arg(n, 2, 10, QLatin1Char('0'))
                                 + (scale == 1 ? QStringLiteral(".png") : QStringLiteral("@%1x.png").arg(scale));
            const QImage icon(path);
            ASSERT_FALSE(icon.isNull()) << path.toStdString();
            // Two pixels of the picture at its size on the screen.
            EXPECT_GE(edgeStandingOut(icon, light, 2 * scale), 0.4) << path.toStdString() << " on light";
            EXPECT_GE(edgeStandingOut(icon, dark, 2 * scale), 0.4) << path.toStdString() << " on dark";
        }
    }
}

} // namespace
