#pragma once
// Unit About: the About box (TAboutForm): the program's name and version, its icon, the notice and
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

    // Opens a link's target, false when it could not be opened; the program
    // hands it to the system, tests record it instead.
    std::function<bool(const QString &target)> OpenLink;
    // Tells the user that a link could not be opened; set by the owner.
    std::function<void(const QString &target)> OnLinkError;

    void FormKeyPress(QChar key);
    void Label4Click();
    void Label5Click();

protected:
    // Key preview: the form sees every key before its controls; the links
    // report their clicks here too.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Places the controls at their designed places, moved and widened as far
    // as their texts need.
    void arrange();
    void openTarget(const QString &target);

    QFrame *Shape1;
    QLabel *Image1;
    QLabel *Label1;
    QLabel *Label3;
    QLabel *Label2;
    QFrame *Bevel1;
    QLabel *Label6;
    QLabel *Label4;
    QLabel *Label5;
    QPushButton *BitBtn1 = nullptr;
};
