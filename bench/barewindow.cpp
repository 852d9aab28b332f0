// The yardstick for start-up: a plain Qt main window of the game's size, with
// a menu bar of the same three menus, under the same pixel settings.
#include "bench/firstframe.h"
#include "ui/wholescaling.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

int main(int argc, char **argv)
{
    scaleByWholeFactors();
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.setCentralWidget(new QWidget);
    QMenu *game = window.menuBar()->addMenu(QStringLiteral("Game"));
    game->addAction(QStringLiteral("New"));
    game->addAction(QStringLiteral("Exit"));
    window.menuBar()->addMenu(QStringLiteral("Settings"))->addAction(QStringLiteral("Number of players"));
    QMenu *help = window.menuBar()->addMenu(QStringLiteral("Help"));
    help->addAction(QStringLiteral("Help"));
    help->addAction(QStringLiteral("About"));
    window.resize(1459, 500 + window.menuBar()->sizeHint().height());
    window.move(14, 57);
    new FirstFrameReporter(&window);
    window.show();
    return QApplication::exec();
}
