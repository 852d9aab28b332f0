#include "ui/messagebox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

// The box stands over the window the player works in; a menu closing as the box
// opens is no owner.
static QWidget *owner()
{
    QWidget *active = QApplication::activeWindow();
    if (active && !(active->windowFlags() & Qt::Popup))
        return active;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->property("mainForm").toBool())
            return window;
    return nullptr;
}

void MessageDlg(const std::string &caption, const std::string &text, MessageKind kind, unsigned buttons,
                int helpContext)
{
    (void)helpContext; // there is no help file to open
    QMessageBox::StandardButtons standard = QMessageBox::NoButton;
    if (buttons & mbOK)
        standard |= QMessageBox::Ok;
    const QMessageBox::Icon icon = kind == MessageKind::Warning ? QMessageBox::Warning : QMessageBox::Information;
    const QPointer<QWidget> over = owner();
    QMessageBox box(icon, QString::fromStdString(caption), QString::fromStdString(text), standard, over);
    box.setTextFormat(Qt::PlainText);
    box.exec();
    // Without a window manager nothing gives the keyboard back, and the X
    // server hands it to whatever lies under the pointer, the bare screen too.
    if (over && over->isVisible())
        over->activateWindow();
}
