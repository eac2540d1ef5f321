#include "settings/WindowPlacement.h"

#include <QEvent>
#include <QWidget>
#include <algorithm>

QRect BoundPlacement(std::int32_t top, std::int32_t left, std::int32_t width, std::int32_t height) {
    auto coordinate = [](std::int32_t v) {
        return std::clamp<std::int32_t>(v, -MaxPlacementCoordinate, MaxPlacementCoordinate);
    };
    auto extent = [](std::int32_t v) { return std::clamp<std::int32_t>(v, 1, MaxPlacementExtent); };
    return QRect(coordinate(left), coordinate(top), extent(width), extent(height));
}

TWindowPlacement::TWindowPlacement(QWidget &window) : QObject(&window), window_(window) {
    window_.installEventFilter(this);
}

QSize TWindowPlacement::frameExtra() const {
    return window_.frameGeometry().size() - window_.geometry().size();
}

void TWindowPlacement::apply(const QRect &outer) {
    // For a window, move() places the frame's top-left corner.
    window_.move(outer.topLeft());
    const QSize extra = frameExtra();
    window_.resize(outer.size() - extra);
    if (extra.width() <= 0 && extra.height() <= 0)
        pendingOuterSize_ = outer.size();
    else
        pendingOuterSize_.reset();
}

QRect TWindowPlacement::outer() const { return window_.frameGeometry(); }

bool TWindowPlacement::eventFilter(QObject *watched, QEvent *event) {
    if (watched == &window_ && pendingOuterSize_) {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowStateChange: {
            // Only a window in its normal state has the size it was given.
            if (window_.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
                break;
            const QSize extra = frameExtra();
            if (extra.width() <= 0 && extra.height() <= 0)
                break; // not framed (yet, or ever: then inside and outside agree)
            const QSize inside = *pendingOuterSize_ - extra;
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
