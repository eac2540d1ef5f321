#pragma once
// A status bar of separate panels with fixed widths, reporting double-clicks.
// A panel's width is its least: a panel told its widest text is as wide as
// that text needs in the bar's font, whatever the font.

#include <QStatusBar>
#include <QStringList>
#include <functional>
#include <vector>

class QLabel;

class TStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit TStatusBar(QWidget *parent = nullptr);

    void AddPanel(int width, Qt::Alignment alignment, const QString &text);
    int PanelCount() const { return static_cast<int>(panels_.size()); }
    QString PanelText(int index) const;
    void SetPanelText(int index, const QString &text);
    int PanelWidth(int index) const;
    // A panel that says something only now and then is hidden meanwhile.
    void SetPanelShown(int index, bool on);
    // The widest text the panel will show; it never cuts it.
    void FitPanel(int index, const QString &widest);
    // The same for a panel that shows one of these texts: it fits them all.
    void FitPanel(int index, const QStringList &texts);

    std::function<void()> OnDblClick;
    // A panel was clicked with the left button: its index, and the click's
    // place on the screen (where a menu for it opens).
    std::function<void(int index, QPoint globalPos)> OnPanelClick;
    // The panel under a point of the bar; -1 for none.
    int PanelAt(QPoint pos) const;

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void applyWidth(int index);

    struct Panel {
        int width;
        QStringList texts;
    };
    QWidget *row_;
    std::vector<QLabel *> panels_;
    std::vector<Panel> sizes_;
};
