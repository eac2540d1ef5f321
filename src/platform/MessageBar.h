#pragma once
// A bar above the editor with a message and the buttons that answer it.
// A click on a button hides the bar, then runs that button's handler. No
// control of the bar ever takes the focus, by a click, by Tab or by the
// window's first showing: the editor is the only control of the main window
// that does. It never blocks the window. The message stands beside the
// buttons while it fits there in one line, or in two when that leaves it a
// fair share of the width; otherwise it takes the bar's width above them,
// so a narrow window is not given a column of single words. Either way it is
// at most two lines high, cut short with its whole text in the tooltip.

#include "platform/BarLabel.h"

#include <QFrame>
#include <QList>
#include <functional>

class QAbstractButton;
class QBoxLayout;
class QHBoxLayout;
class QPushButton;

class TMessageBar : public QFrame {
    Q_OBJECT
public:
    explicit TMessageBar(QWidget *parent = nullptr);

    TBarLabel *Label;

protected:
    // A push button at the end of the bar, answering with handler (read at
    // the click, so it may be set or changed later).
    QPushButton *AddAnswer(const char *objectName, const std::function<void()> &handler);
    // Any other button (a close button, say), answering the same way.
    void AddButton(QAbstractButton *button, const std::function<void()> &handler);
    // Shows the message (plain text, never markup) with the answers' captions
    // in the order they were added; an empty caption hides that answer.
    // The detail, plain text too, is for the message's tooltip alone.
    void Show(const QString &message, const QStringList &captions, const QString &detail = QString());

    void resizeEvent(QResizeEvent *event) override;

private:
    // The message beside the buttons or above them, as the class comment says.
    void arrange();

    QBoxLayout *layout_;
    QHBoxLayout *buttons_;
    QList<QPushButton *> answers_;
};
