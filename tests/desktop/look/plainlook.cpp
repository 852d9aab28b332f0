// A plain Qt Widgets program, with the desktop's usual Qt integration and
// nothing set of its own: what the desktop gives its menus, its menu bar, a
// message box and a push button, and the style and theme plug-in it has.
#include "lookdump.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QMainWindow window;
    QMenu *menu = window.menuBar()->addMenu(QStringLiteral("Game"));
    menu->addAction(QStringLiteral("New"));
    auto *button = new QPushButton(QStringLiteral("Close"));
    window.setCentralWidget(button);
    window.show();
    lookdump::toolkit();
    lookdump::widget("menu bar", window.menuBar());
    lookdump::widget("menu", menu);
    lookdump::widget("button", button);
    QMessageBox box(QMessageBox::Information, QStringLiteral("About"), QStringLiteral("Text"), QMessageBox::Ok);
    QTimer::singleShot(0, &box, [&box] {
        lookdump::messageBox(&box);
        box.accept();
    });
    box.exec();
    return 0;
}
