#pragma once
// The About box: the program's name and version, its icon, the notice and
// licence lines, and two links, one to the web page and one that starts a
// mail message. Its texts are its own; no language file reaches them.

#include <QDialog>
#include <QString>

#include <functional>

class QFrame;
class QLabel;
class QPushButton;

class TAboutForm : public QDialog {
    Q_OBJECT
public:
    explicit TAboutForm(QWidget *parent = nullptr);

    // The addresses as the links show them; a click adds the scheme.
    static constexpr const char *WebAddress = "www.quillery.org";
    static constexpr const char *MailAddress = "support@quillery.org";

    // Opens a link's target; the program hands it to the system, tests
    // record it instead.
    std::function<void(const QString &target)> OpenLink;

    void FormKeyPress(QChar key);
    void Label4Click();
    void Label5Click();

protected:
    // Key preview: the form sees every key before its controls; the links
    // report their clicks here too.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QFrame *Shape1;
    QLabel *Image1;
    QLabel *Label1;
    QLabel *Label3;
    QLabel *Label2;
    QFrame *Bevel1;
    QLabel *Label6;
    QLabel *Label4;
    QLabel *Label5;
    QPushButton *BitBtn1;
};
