#include "velmoragame.h"

#include <QAbstractButton>
#include <QDialog>
#include <QTest>
#include <QWindow>

void VelmoraGame::press(int r, int c, MouseButton button) const
{
    const Qt::MouseButton qtButton = button == MouseButton::Right    ? Qt::RightButton
                                     : button == MouseButton::Middle ? Qt::MiddleButton
                                                                     : Qt::LeftButton;
    const Shape *circle = right(r, c);
    pressControl(circle, qtButton, Qt::NoModifier, QPoint(circle->width() / 2, circle->height() / 2));
}

void VelmoraGame::pressAt(Form *form, QPoint client, Qt::MouseButton button)
{
    QWidget *window = windowOf(form);
    if (!window->windowHandle())
        window->winId();
    const QPoint at = clientAreaOf(form)->mapTo(window, client);
    QTest::mousePress(window->windowHandle(), button, Qt::NoModifier, at);
    QTest::mouseRelease(window->windowHandle(), button, Qt::NoModifier, at);
}

bool VelmoraGame::showMain() const
{
    fVelmora->show();
    return QTest::qWaitForWindowExposed(windowOf(fVelmora));
}

QString shownBackground(const Edit *edit)
{
    QLineEdit *box = lineEditOf(edit);
    const QPoint sample(box->alignment() & Qt::AlignRight ? 3 : box->width() - 4, box->height() / 2);
    const QColor seen = box->grab().toImage().pixelColor(sample);
    if (seen == QColor(0, 255, 0))
        return "lime";
    QLineEdit fresh;
    fresh.setFont(box->font());
    fresh.resize(box->size());
    fresh.setEnabled(box->isEnabled());
    fresh.setReadOnly(box->isReadOnly());
    return seen == fresh.grab().toImage().pixelColor(sample) ? QString("default") : seen.name();
}

QString describeBox(const QWidget *box)
{
    if (const auto *message = qobject_cast<const QMessageBox *>(box))
        return QString("message box \"%1\" (\"%2\")").arg(message->windowTitle(), message->text());
    return QString("modal window \"%1\" (%2)").arg(box->windowTitle(), box->metaObject()->className());
}

ModalWatchdog::ModalWatchdog(int limitMs, Report report) : m_limitMs(limitMs), m_report(std::move(report))
{
    if (!m_report)
        m_report = [](const QString &message) { QTest::qFail(qPrintable(message), __FILE__, __LINE__); };
    m_poll.setInterval(50);
    QObject::connect(&m_poll, &QTimer::timeout, [this] { poll(); });
    m_poll.start();
}

ModalWatchdog::~ModalWatchdog() { m_poll.stop(); }

void ModalWatchdog::poll()
{
    QWidget *open = QApplication::activeModalWidget();
    if (open != m_box) {
        m_box = open;
        m_openFor.start();
        return;
    }
    if (!open || m_openFor.elapsed() < m_limitMs)
        return;
    const QString message =
        QString("%1 was still open after %2 ms; closed by the watchdog").arg(describeBox(open)).arg(m_limitMs);
    m_failures << message;
    m_box = nullptr;
    if (auto *dialog = qobject_cast<QDialog *>(open))
        dialog->done(QDialog::Rejected);
    else
        open->close();
    m_report(message);
}

void GameFixture::start(VelmoraGame::Draws draws)
{
    m_watchdog = std::make_unique<ModalWatchdog>();
    m_game = std::make_unique<VelmoraGame>(draws);
}

void GameFixture::stop()
{
    m_game.reset();
    m_watchdog.reset();
}

BoxSeen chooseAndReadBox(MenuItem *entry)
{
    BoxSeen seen;
    dismissNextBox([&seen](QMessageBox *box) {
        if (!box)
            return;
        seen.opened = true;
        seen.caption = box->windowTitle();
        seen.text = box->text();
        seen.informative = box->informativeText();
        seen.detailed = box->detailedText();
        seen.icon = box->icon();
        seen.format = box->textFormat();
        seen.modality = box->windowModality();
        seen.standard = box->standardButtons();
        for (QAbstractButton *button : box->buttons())
            seen.buttons << button->text().remove(QChar('&'));
        seen.checkBox = box->checkBox() != nullptr;
        seen.owner = box->parentWidget();
    });
    VelmoraGame::choose(entry);
    QCoreApplication::processEvents();
    return seen;
}
