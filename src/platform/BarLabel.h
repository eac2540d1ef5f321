#pragma once
// The message of a bar: plain text, wrapped at words to the width it is given
// and never more than two lines high. A text that needs more ends its second
// line in an ellipsis; the tooltip then holds it whole. A bar may add a
// detail that only the tooltip shows (where the first such character is, say).

#include <QLabel>
#include <QStringList>

class TBarLabel : public QLabel {
    Q_OBJECT
public:
    static constexpr int MaxLines = 2;

    explicit TBarLabel(QWidget *parent = nullptr);

    // How many lines the whole text takes at this width, however many.
    int LinesAt(int width) const;
    // The lines shown at this width: at most MaxLines, the last elided when
    // the text does not fit.
    QStringList ShownLines(int width) const;
    // Whether the text is cut short at the label's present width.
    bool Elided() const;

    // Plain text for the tooltip only; empty for none.
    void SetDetail(const QString &detail);
    const QString &Detail() const { return detail_; }
    // What the tooltip says now (plain text): the whole message when it is cut
    // short, then the detail; empty when there is nothing more to tell.
    QString ToolTipText() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // The lines of the text at width: all of them, or stopped after limit
    // lines with the rest run into the last one.
    QStringList lines(int width, int limit, bool *cut = nullptr) const;
    int lineHeight() const;

    QString detail_;
};
