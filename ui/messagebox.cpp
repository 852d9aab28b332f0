#include "ui/messagebox.h"

#include <QApplication>
#include <QMessageBox>

void MessageDlg(const std::string &caption, const std::string &text, MessageKind kind,
                unsigned buttons, int helpContext)
{
    (void)helpContext; // there is no help file to open
    QMessageBox::StandardButtons standard = QMessageBox::NoButton;
    if (buttons & mbOK)
        standard |= QMessageBox::Ok;
    const QMessageBox::Icon icon = kind == MessageKind::Warning ? QMessageBox::Warning
                                                                : QMessageBox::Information;
    QMessageBox box(icon, QString::fromStdString(caption), QString::fromStdString(text), standard,
                    QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
