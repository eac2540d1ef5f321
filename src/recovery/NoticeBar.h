#pragma once
// A bar above the editor that tells of something that happened to the
// document (unsaved changes of a session that ended, the file changed on
// disk) and offers one or two answers, and a close button that leaves the
// question for later. It never takes the focus by itself and never blocks
// the window.

#include <QFrame>
#include <functional>

class QLabel;
class QPushButton;
class QToolButton;

class TNoticeBar : public QFrame {
    Q_OBJECT
public:
    explicit TNoticeBar(QWidget *parent = nullptr);

    // Shows the bar with its texts (plain text, never markup); an empty
    // caption hides that button.
    void ShowMessage(const QString &message, const QString &firstCaption, const QString &secondCaption);

    QLabel *Label;
    QPushButton *FirstButton;
    QPushButton *SecondButton;
    QToolButton *CloseButton;

    // Run after the bar has hidden itself.
    std::function<void()> OnFirst;
    std::function<void()> OnSecond;
    std::function<void()> OnClose;
};
