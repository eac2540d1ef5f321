#pragma once
// The margin at the left of the view that numbers the lines: each line's
// number on its first row (the rows a line wraps onto are not numbered), in
// the view's font, as wide as the document's last line needs. It repaints
// only when the rows on the screen or the number of lines change, so a key
// or a caret move within the rows shown costs it one comparison.

#include "editor/TextView.h"

#include <QFont>
#include <QWidget>

#include <functional>
#include <vector>

class LineNumberMargin : public QWidget {
public:
    explicit LineNumberMargin(TextView &view);

    // The width the margin needs for the document's lines now.
    int neededWidth() const;
    // Told when the needed width changes (the view makes room for it).
    std::function<void(int width)> onWidthChange;
    // Follows the viewport: placed beside it, as tall as it.
    void place();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void check();

    TextView &view_;
    // The viewport it follows, kept: its events still come while the view
    // is being destroyed, when the view may no longer be asked for it.
    QWidget *const viewport_;
    std::vector<TextView::ScreenRow> shown_;
    int width_ = 0;
    // The widest digit's advance in the font it was measured in.
    mutable QFont measuredFont_;
    mutable qreal digit_ = -1;
};
