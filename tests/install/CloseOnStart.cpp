// A Qt plugin for the test of the installed tree, loaded into the installed
// editor through QT_QPA_GENERIC_PLUGINS=quillerycloseonstart. Once the main
// window has been shown and its show has run its course, the plugin prints
// what it shows (the menu titles and the texts of its labels, one a line, as
// UTF-8, and one word of Qt's own dialogs) and then closes every window, as a
// user would, so the editor ends the normal way and writes its settings. The
// program itself knows nothing of this.

#include <QApplication>
#include <QEvent>
#include <QGenericPlugin>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include <cstdio>

namespace {

void print(const char *kind, const QString &text) {
    std::printf("%s: %s\n", kind, text.toUtf8().constData());
}

void reportAndClose() {
    for (QWidget *top : QApplication::topLevelWidgets()) {
        auto *window = qobject_cast<QMainWindow *>(top);
        if (!window || !window->isVisible())
            continue;
        print("window", window->windowTitle());
        for (QAction *menu : window->menuBar()->actions())
            print("menu", menu->text());
        for (QLabel *label : window->findChildren<QLabel *>())
            print("label", label->text());
    }
    // A word of Qt's own file dialog: translated only when the program
    // loaded Qt's translations for the system's language.
    print("qt", QCoreApplication::translate("QFileDialog", "Look in:"));
    std::fflush(stdout);
    QApplication::closeAllWindows();
}

// Waits for the first main window to be shown.
class ShowWatcher : public QObject {
public:
    ShowWatcher() { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Show && qobject_cast<QMainWindow *>(watched)) {
            qApp->removeEventFilter(this);
            // After the window's own show handling, from the event loop.
            QTimer::singleShot(0, this, reportAndClose);
        }
        return false;
    }
};

} // namespace

class CloseOnStartPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "closeonstart.json")

public:
    QObject *create(const QString &key, const QString &) override {
        if (key.compare(QLatin1String("quillerycloseonstart"), Qt::CaseInsensitive) != 0)
            return nullptr;
        // Asked while the application object is being made, before any window.
        return new ShowWatcher;
    }
};

#include "CloseOnStart.moc"
