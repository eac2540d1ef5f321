#pragma once
// The main window's remembered placement is its outer frame: the position
// and size that include the title bar and borders. Qt places a window by its
// frame but sizes it by its inside, and the frame's thickness is known only
// once the window manager has framed the window, so the requested outer
// size is kept until then and the inside corrected once. A window that is
// not moved or resized therefore writes back the very numbers it was given.

#include <QList>
#include <QObject>
#include <QRect>
#include <QSize>
#include <cstdint>
#include <functional>
#include <optional>

class QWidget;

// The placement as it can safely be given to the window system: positions
// within +-MaxPlacementCoordinate, sizes from 1 to MaxPlacementExtent.
// Placements off the screen stay off the screen; only values that would
// overflow coordinates or ask for a window larger than any display (whose
// backing store alone could exhaust memory) are brought in.
inline constexpr int MaxPlacementCoordinate = 30000;
inline constexpr int MaxPlacementExtent = 8192;
// The most a frame (title bar and borders) is believed to add to a size.
inline constexpr int MaxFrameThickness = 200;
QRect BoundPlacement(std::int32_t top, std::int32_t left, std::int32_t width, std::int32_t height);

// Where a placement is shown: within the available area (the screen less
// its panels) of the screen it overlaps most, or, overlapping none, of the
// screen nearest to it; a placement larger than that area is made as large
// as the area. A placement that fits is returned as it is. With no screens
// the placement stays.
QRect FitPlacementToScreens(const QRect &outer, const QList<QRect> &availableAreas);

// The first window of a copy with no settings yet: two thirds of the
// available area in each direction, centred in it. An empty area gives an
// empty placement.
QRect FirstPlacement(const QRect &availableArea);

class TWindowPlacement : public QObject {
    Q_OBJECT
public:
    explicit TWindowPlacement(QWidget &window);

    // Places the window's frame at outer (already bounded), brought onto the
    // screens' available areas. knownFrame: the frame's thickness (outer
    // size less inside size) from the last run, when known; it sizes a
    // window that starts maximised, whose frame cannot be measured until it
    // is restored (a maximised window loses its borders, and just after the
    // restore the frame still measures as the maximised one).
    void apply(const QRect &outer, QSize knownFrame = {});
    // A first start: the window's frame at FirstPlacement() of the first
    // screen's available area (the primary screen). With no screen it
    // applies fallback.
    void applyFirst(const QRect &fallback);
    // The frame's thickness now, once the window is framed in its normal
    // state; empty otherwise.
    QSize normalFrame() const;
    // The placement to remember: the frame's current position and size once
    // the user has moved or resized the window, else the one given to apply,
    // also when it was brought onto a screen to be shown.
    QRect outer() const;
    // The screens' available areas; tests replace them.
    std::function<QList<QRect>()> AvailableAreas;
    // The frame's thickness as the window system reports it; tests replace
    // it to play a window manager.
    std::function<QSize()> FrameExtra;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QSize frameExtra() const;

    QWidget &window_;
    // The outer size asked for, until the frame's thickness is known.
    std::optional<QSize> pendingOuterSize_;
    // The inside was sized from the last run's frame.
    bool sizedByKnownFrame_ = false;
    // The placement given to apply, and the one it was shown at.
    std::optional<QRect> requested_, shown_;
};
