#pragma once
// The bar above the editor that appears when an opened file is in another
// Russian code page, or garbled by wrong readings: it names the code page and
// offers the conversion to Windows-1251 (or the repair) in one click, or
// keeping the text as it is. Neither it nor its
// buttons ever take the focus, and it never blocks the window.

#include <QFrame>
#include <functional>

class QLabel;
class QPushButton;

class TCodePageBar : public QFrame {
    Q_OBJECT
public:
    explicit TCodePageBar(QWidget *parent = nullptr);

    // Shows the bar with its texts (plain text, never markup).
    void ShowMessage(const QString &message, const QString &convertCaption, const QString &keepCaption);

    QLabel *Label;
    QPushButton *ConvertButton;
    QPushButton *KeepButton;

    // Run after the bar has hidden itself.
    std::function<void()> OnConvert;
    std::function<void()> OnKeep;
};
