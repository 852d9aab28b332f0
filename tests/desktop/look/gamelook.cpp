// The program's own start-up, then what it shows where the desktop's look
// belongs (the menu bar, a menu, the About box, the help window's Close) and,
// for the stored windows, every input of their look: the application's font
// and palette, each window's font, and the pixels of both client areas.
#include "app/programstart.h"
#include "lookdump.h"
#include "ui/application.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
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

// A stored window's font and colours, and the pixels of its client area but
// for the help window's Close, which takes the desktop's look.
void stored(const char *what, QMainWindow *window)
{
    lookdump::widget(what, window);
    QPixmap pixels = window->centralWidget()->grab();
    {
        QPainter painter(&pixels);
        for (QPushButton *button : window->centralWidget()->findChildren<QPushButton *>())
            if (button->objectName() == QLatin1String("btClose"))
                painter.fillRect(button->geometry(), Qt::magenta);
    }
    lookdump::line((QByteArray(what) + " client area").constData(), lookdump::pixelsText(pixels));
}

} // namespace

int main()
{
    prepareVelmora();
    Application application;
    makeVelmora(application);
    QTimer::singleShot(0, [] {
        QMainWindow *main = topLevel(QStringLiteral("TfVelmora"));
        QMainWindow *help = topLevel(QStringLiteral("TfHelp"));
        if (!main || !help) {
            std::fprintf(stderr, "the windows are not there\n");
            std::_Exit(1);
        }
        lookdump::line("stored application font", lookdump::fontText(QApplication::font()));
        lookdump::line("stored application palette", lookdump::paletteText(QApplication::palette()));
        stored("stored main window", main);
        lookdump::widget("stored start button", main->findChild<QPushButton *>(QStringLiteral("btStart")));
        main->findChild<QAction *>(QStringLiteral("mHelpHelp"))->trigger();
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
    });
    return application.run();
}
