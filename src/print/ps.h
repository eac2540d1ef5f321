#pragma once
// The page-setup dialog.

#include <QDialog>

class TPSForm : public QDialog {
    Q_OBJECT
public:
    explicit TPSForm(QWidget *parent = nullptr);
};
