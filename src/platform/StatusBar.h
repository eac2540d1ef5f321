#pragma once
// A status bar of separate panels with fixed widths, reporting double-clicks.

#include <QStatusBar>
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

    std::function<void()> OnDblClick;

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QWidget *row_;
    std::vector<QLabel *> panels_;
};
