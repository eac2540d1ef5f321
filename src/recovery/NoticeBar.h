#pragma once
// A bar above the editor that tells of something that happened to the
// document (unsaved changes of a session that ended, the file changed on
// disk) and offers one or two answers, and a close button that leaves the
// question for later.

#include "platform/MessageBar.h"

class QToolButton;

class TNoticeBar : public TMessageBar {
    Q_OBJECT
public:
    explicit TNoticeBar(QWidget *parent = nullptr);

    // Shows the bar with its texts (plain text, never markup); an empty
    // caption hides that button.
    void ShowMessage(const QString &message, const QString &firstCaption, const QString &secondCaption);

    // Run after the bar has hidden itself.
    std::function<void()> OnFirst;
    std::function<void()> OnSecond;
    std::function<void()> OnClose;

    QPushButton *const FirstButton;
    QPushButton *const SecondButton;
    QToolButton *const CloseButton;
};
