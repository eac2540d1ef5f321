#include "platform/FixedDialog.h"

#include "platform/WindowManagerName.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace {

// The window property in which Qt's X11 plugin takes window types beyond
// those of Qt::WindowType, and that plugin's bits for them.
constexpr char kX11WindowTypeProperty[] = "_q_xcb_wm_window_type";
constexpr int kX11ToolbarWindowType = 0x8;
constexpr int kX11UtilityWindowType = 0x20;

std::function<QString()> &windowManagerSource() {
    static std::function<QString()> source;
    return source;
}

QString runningWindowManager() {
    const auto &source = windowManagerSource();
    return source ? source() : WindowManagerName();
}

// Qt's X11 plugin reads the window-type property when it sets a window's
// flags: on creation, and whenever they change. The widget's window exists
// only once the dialog is first shown, and the show event comes after it is
// created but before it is mapped, when the window manager reads the type.
// The window manager is asked each time: another may have replaced it.
class WindowTypeOnShow : public QObject {
public:
    static constexpr char kName[] = "fixedDialogWindowType";

    explicit WindowTypeOnShow(QWidget &dialog) : QObject(&dialog) {
        setObjectName(QLatin1String(kName));
        dialog.installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Show)
            tag(static_cast<QWidget *>(watched)->windowHandle());
        return false;
    }

private:
    static void tag(QWindow *window) {
        if (!window)
            return;
        const int type = FixedDialogX11WindowType(runningWindowManager());
        if (window->property(kX11WindowTypeProperty).toInt() == type)
            return;
        window->setProperty(kX11WindowTypeProperty, type ? QVariant(type) : QVariant());
        // Setting the same flags is ignored; a flag that only counts at
        // creation (the help button's protocol) makes the plugin set them
        // all again, the type included.
        const Qt::WindowFlags flags = window->flags();
        window->setFlags(flags ^ Qt::WindowContextHelpButtonHint);
        window->setFlags(flags);
    }
};

} // namespace

int FixedDialogX11WindowType(QStringView windowManager) {
    if (windowManager.compare(u"Openbox", Qt::CaseInsensitive) == 0)
        return kX11ToolbarWindowType;
    if (windowManager.compare(u"KWin", Qt::CaseInsensitive) == 0)
        return kX11UtilityWindowType;
    return 0;
}

void SetFixedDialogWindowManagerSource(std::function<QString()> source) {
    windowManagerSource() = std::move(source);
}

void MakeFixedDialog(QWidget &dialog, Qt::WindowFlags extra) {
    dialog.setWindowFlags(FixedDialogFlags() | extra);
    // Once for a dialog made fixed twice (a form that changes its extra flags).
    if (!dialog.findChild<QObject *>(QLatin1String(WindowTypeOnShow::kName), Qt::FindDirectChildrenOnly))
        new WindowTypeOnShow(dialog);
}
