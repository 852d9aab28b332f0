// The program's own start-up, then what it shows where the desktop's look
// belongs (the menu bar, a menu, the About box, the help window's Close, the
// style and theme plug-in it runs with) and, for the stored windows, their
// client areas' fonts and colours and every pixel of both.
#include "app/startup.h"
#include "lookdump.h"
#include "platform/startup.h"
#include "ui/application.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <cstdlib>

namespace {

QMainWindow *topLevel(const QString &name)
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->objectName() == name)
            return qobject_cast<QMainWindow *>(window);
    return nullptr;
}

// A stored window's font and colours, and the pixels of its client area as
// the display shows them (what lies beneath shows through wherever the area
// leaves a pixel undrawn), but for the help window's Close, which takes the
// desktop's look.
void stored(const char *what, QMainWindow *window)
{
    lookdump::widget(what, window->centralWidget());
    const QRect client = window->centralWidget()->geometry();
    QPixmap pixels =
        window->screen()->grabWindow(window->winId(), client.x(), client.y(), client.width(), client.height());
    {
        QPainter painter(&pixels);
        for (QPushButton *button : window->findChildren<QPushButton *>())
            if (button->objectName() == QLatin1String("btClose"))
                painter.fillRect(button->geometry(), Qt::magenta);
    }
    lookdump::line((QByteArray(what) + " client area").constData(), lookdump::pixelsText(pixels));
}

void helpAndBoxes(QMainWindow *main, QMainWindow *help)
{
    stored("stored help window", help);
    lookdump::widget("menu bar", main->menuBar());
    lookdump::widget("menu", main->menuBar()->actions().constFirst()->menu());
    lookdump::widget("button", help->findChild<QPushButton *>(QStringLiteral("btClose")));
    QTimer::singleShot(0, [] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            lookdump::messageBox(box);
            box->accept();
        }
        // The figures are out; the teardown is no part of them.
        std::_Exit(0);
    });
    main->findChild<QAction *>(QStringLiteral("mHelpAbout"))->trigger();
}

} // namespace

int main()
{
    platform::prepareSession();
    Application::prepareToolkit();
    Application application;
    createVelmoraWindows(application);
    platform::settleSession();
    // Each window once it is drawn on the display.
    QTimer::singleShot(500, [] {
        QMainWindow *main = topLevel(QStringLiteral("TfVelmora"));
        QMainWindow *help = topLevel(QStringLiteral("TfHelp"));
        if (!main || !help) {
            std::fprintf(stderr, "the windows are not there\n");
            std::_Exit(1);
        }
        lookdump::toolkit();
        stored("stored main window", main);
        lookdump::widget("stored start button", main->findChild<QPushButton *>(QStringLiteral("btStart")));
        main->findChild<QAction *>(QStringLiteral("mHelpHelp"))->trigger();
        QTimer::singleShot(500, [main, help] { helpAndBoxes(main, help); });
    });
    return application.run();
}