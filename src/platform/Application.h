#pragma once
// The application object: its title (the text the task bar shows), its main
// form, and the message box.

#include <QString>

class QWidget;
class TDialogs;

class TApplication {
public:
    explicit TApplication(TDialogs &dialogs) : dialogs_(dialogs) {}

    QString Title;
    QWidget *MainForm = nullptr;

    // flags: the mb:: buttons and icon; returns the mb:: answer.
    int MessageBox(const QString &text, const QString &caption, unsigned flags);

    TDialogs &dialogs() { return dialogs_; }

private:
    TDialogs &dialogs_;
};
