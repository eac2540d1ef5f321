#pragma once
// A bar above the editor with a message and the buttons that answer it.
// A click on a button hides the bar, then runs that button's handler. No
// control of the bar ever takes the focus, by a click, by Tab or by the
// window's first showing: the editor is the only control of the main window
// that does. It never blocks the window. When the message does not fit on
// one line beside the buttons, it takes the bar's width and the buttons go
// under it, so a narrow window is not given a column of single words.

#include <QFrame>
#include <QList>
#include <functional>

class QAbstractButton;
class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;

class TMessageBar : public QFrame {
    Q_OBJECT
public:
    explicit TMessageBar(QWidget *parent = nullptr);

    QLabel *Label;

protected:
    // A push button at the end of the bar, answering with handler (read at
    // the click, so it may be set or changed later).
    QPushButton *AddAnswer(const char *objectName, const std::function<void()> &handler);
    // Any other button (a close button, say), answering the same way.
    void AddButton(QAbstractButton *button, const std::function<void()> &handler);
    // Shows the message (plain text, never markup) with the answers' captions
    // in the order they were added; an empty caption hides that answer.
    void Show(const QString &message, const QStringList &captions);

    void resizeEvent(QResizeEvent *event) override;

private:
    // The message beside the buttons when it fits on one line there, else above them.
    void arrange();

    QBoxLayout *layout_;
    QHBoxLayout *buttons_;
    QList<QPushButton *> answers_;
};
