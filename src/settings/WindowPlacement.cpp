/*
 * Turns stored placement numbers into a window on a screen, and a window back into numbers to
 * store. The free functions only calculate: they bound the input, pick a screen, and fit or centre
 * a rectangle. TWindowPlacement acts on the window: apply() moves and sizes it and, while the
 * frame's thickness is unknown, leaves the outer size in pendingOuterSize_ for eventFilter() to
 * settle. outer() gives back the requested rectangle as long as the window still stands as apply()
 * showed it.
 */
#include "settings/WindowPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

// Top comes before left here, but QRect takes left first. A width of 0 becomes 1, so the result is
// never empty; a left of 40000 becomes 30000.
QRect BoundPlacement(std::int32_t top, std::int32_t left, std::int32_t width, std::int32_t height) {
    auto coordinate = [](std::int32_t v) {
        return std::clamp<std::int32_t>(v, -MaxPlacementCoordinate, MaxPlacementCoordinate);
    };
    auto extent = [](std::int32_t v) { return std::clamp<std::int32_t>(v, 1, MaxPlacementExtent); };
    return QRect(coordinate(left), coordinate(top), extent(width), extent(height));
}

namespace {

// Squared distance between two rectangles; 0 when they touch or overlap.
qint64 distance2(const QRect &a, const QRect &b) {
    // Widened before subtracting, so that far-apart int coordinates cannot overflow. A right edge
    // of 99 and a left edge of 150 give 51.
    const qint64 dx = std::max<qint64>({0, qint64(b.left()) - a.right(), qint64(a.left()) - b.right()});
    const qint64 dy = std::max<qint64>({0, qint64(b.top()) - a.bottom(), qint64(a.top()) - b.bottom()});
    return dx * dx + dy * dy;
}

qint64 area(const QRect &r) { return r.isEmpty() ? 0 : qint64(r.width()) * r.height(); }

} // namespace

QRect FitPlacementToScreens(const QRect &outer, const QList<QRect> &availableAreas) {
    const QRect *best = nullptr;
    qint64 bestOverlap = 0, bestDistance = 0;
    for (const QRect &screen : availableAreas) {
        if (screen.isEmpty())
            continue;
        const qint64 overlap = area(outer & screen);
        const qint64 dist = distance2(outer, screen);
        // Distance decides only between equal overlaps, as when the placement lies off every
        // screen. On a full tie the earlier screen stays.
        if (!best || overlap > bestOverlap || (overlap == bestOverlap && dist < bestDistance)) {
            best = &screen;
            bestOverlap = overlap;
            bestDistance = dist;
        }
    }
    if (!best)
        return outer;
    const QRect &screen = *best;
    QRect fitted(outer.topLeft(), outer.size().boundedTo(screen.size()));
    // right() is the last column inside, hence the + 1: on columns 0 to 1919 a width of 400 moves
    // left 1800 to 1520. The size was bounded first, so clamp's upper limit is not below its
    // lower.
    fitted.moveLeft(std::clamp(fitted.left(), screen.left(), screen.right() + 1 - fitted.width()));
    fitted.moveTop(std::clamp(fitted.top(), screen.top(), screen.bottom() + 1 - fitted.height()));
    return fitted;
}

QRect FirstPlacement(const QRect &available) {
    if (available.isEmpty())
        return {};
    const QSize size(available.width() * 2 / 3, available.height() * 2 / 3);
    return QRect(available.left() + (available.width() - size.width()) / 2,
                 available.top() + (available.height() - size.height()) / 2, size.width(), size.height());
}

// The window owns this object as its QObject parent.
TWindowPlacement::TWindowPlacement(QWidget &window) : QObject(&window), window_(window) {
    window_.installEventFilter(this);
    FrameExtra = [this] { return window_.frameGeometry().size() - window_.geometry().size(); };
    AvailableAreas = [] {
        QList<QRect> areas;
        for (const QScreen *screen : QGuiApplication::screens())
            areas << screen->availableGeometry();
        return areas;
    };
}

QSize TWindowPlacement::frameExtra() const { return FrameExtra(); }

namespace {

bool framed(const QSize &extra) { return extra.width() > 0 || extra.height() > 0; }

bool normalState(const QWidget &window) {
    return !(window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized));
}

} // namespace

void TWindowPlacement::apply(const QRect &requested, QSize knownFrame) {
    const QRect outer = FitPlacementToScreens(requested, AvailableAreas());
    requested_ = requested;
    shown_ = outer;
    // For a window, move() places the frame's top-left corner.
    window_.move(outer.topLeft());
    const QSize extra = frameExtra();
    // A size left by an earlier apply() must go before resize(), whose event could make
    // eventFilter() apply it.
    pendingOuterSize_.reset();
    sizedByKnownFrame_ = false;
    if (framed(extra)) {
        window_.resize(outer.size() - extra);
    } else if (knownFrame.isValid() && framed(knownFrame)) {
        window_.resize(outer.size() - knownFrame);
        // Checked once framed, unless the window is maximised before then.
        pendingOuterSize_ = outer.size();
        sizedByKnownFrame_ = true;
    } else {
        window_.resize(outer.size());
        pendingOuterSize_ = outer.size();
    }
}

void TWindowPlacement::applyFirst(const QRect &fallback) {
    const QList<QRect> areas = AvailableAreas();
    // With no screens value(0) is a null rectangle, which leads to the fallback.
    const QRect first = FirstPlacement(areas.value(0));
    apply(first.isEmpty() ? fallback : first);
}

QSize TWindowPlacement::normalFrame() const {
    const QSize extra = frameExtra();
    // QSize() is invalid, so apply() ignores it when it comes back as knownFrame.
    return window_.isVisible() && normalState(window_) && framed(extra) ? extra : QSize();
}

QRect TWindowPlacement::outer() const {
    const QRect current(window_.frameGeometry().topLeft(), window_.size() + frameExtra());
    // apply() sets both optionals together, so testing one covers the other.
    if (requested_ && current == *shown_)
        return *requested_; // brought onto a screen only for showing
    return current;
}

bool TWindowPlacement::eventFilter(QObject *watched, QEvent *event) {
    if (watched == &window_ && pendingOuterSize_) {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowStateChange: {
            // Only a window in its normal state has the size it was given.
            if (!normalState(window_)) {
                // The last run's frame sized it; once restored, its frame
                // still measures as the maximised one for a while.
                if (sizedByKnownFrame_)
                    pendingOuterSize_.reset();
                // Otherwise the size stays pending and is settled after the return to the normal
                // state.
                break;
            }
            const QSize extra = frameExtra();
            if (!framed(extra))
                break; // not framed (yet, or ever: then inside and outside agree)
            const QSize inside = *pendingOuterSize_ - extra;
            // Cleared first, because resize() can send a Resize event back through this filter.
            pendingOuterSize_.reset();
            window_.resize(inside);
            break;
        }
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}
