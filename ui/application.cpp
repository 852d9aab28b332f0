#include "ui/application.h"
#include "ui/screencheck.h"

#include <QApplication>
#include <QByteArray>
#include <QIcon>
#include <QThread>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void noDisplay()
{
    std::fputs("velmora: needs a graphical display (X11 or Wayland), and none could be opened\n", stderr);
    std::fflush(stderr);
    std::_Exit(1);
}

// While the toolkit starts, its complaints about a missing display would end
// in an abort; they end in one line and exit status 1 instead.
void startupMessages(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtFatalMsg)
        noDisplay();
    if (QByteArray(context.category ? context.category : "").startsWith("qt.qpa"))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

bool hasVariable(const char *name) { return !qEnvironmentVariableIsEmpty(name); }

} // namespace

void Application::prepareToolkit()
{
    // Every position and size is a device pixel, whatever the screen's density. The
    // stored fonts are pixel heights too; the fonts the desktop gives in points (menus,
    // message boxes) follow its density.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qputenv("QT_SCALE_FACTOR", "1");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");

    if (hasVariable("QT_QPA_PLATFORM"))
        return;
    const bool x11 = hasVariable("DISPLAY");
    const bool wayland = hasVariable("WAYLAND_DISPLAY");
    if (!x11 && !wayland)
        noDisplay();
    // Wayland does not let a window choose its place; X11 (XWayland) does.
    if (x11 && wayland)
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
    else if (wayland)
        qputenv("QT_QPA_PLATFORM", "wayland");
}

Application::Application() : m_random(std::make_unique<SystemRandom>())
{
    // Only the main window's closing ends the program, not the last window's.
    QApplication::setQuitOnLastWindowClosed(false);
}

Application::~Application()
{
    while (!m_forms.empty())
        m_forms.pop_back();
}

// The icons live in the core library; a static library's resources are linked only when named.
static void loadIcons()
{
    Q_INIT_RESOURCE(icons);
}

void Application::initialize()
{
    if (!QApplication::instance()) {
        const QtMessageHandler previous = qInstallMessageHandler(startupMessages);
        m_ownToolkit = std::make_unique<QApplication>(m_toolkitArgc, m_toolkitArgv.data());
        qInstallMessageHandler(previous);
    }
    loadIcons();
    QGuiApplication::setApplicationName(QStringLiteral("velmora"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.velmora.Velmora"));
    // The title bar and task switchers take the small sizes; launchers find the
    // large ones through the desktop entry, and decoding them here would slow the start.
    QIcon icon;
    for (int size : {16, 32, 48, 64})
        icon.addFile(QStringLiteral(":/icons/%1.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);
}

void Application::build(Form &form)
{
    if (!m_mainForm)
        m_mainForm = &form;
    if (const FormDescription *description = findFormResource(form.className()))
        form.load(*description);
    else if (m_requireFormResource)
        throw FormError(std::string("window class ") + form.className() + " has no stored description");
    else
        form.buildEmpty();
    // Message boxes with no active window to stand over go over this one.
    form.window()->setProperty("mainForm", m_mainForm == &form);
}

void Application::discard(Form *form)
{
    if (m_mainForm == form)
        m_mainForm = nullptr;
    for (auto it = m_forms.begin(); it != m_forms.end(); ++it)
        if (it->get() == form) {
            m_forms.erase(it);
            break;
        }
}

int Application::run()
{
    if (!m_mainForm)
        return 0;
    m_mainForm->show();
    reportScreenTooSmall(m_mainForm->window());
    if (!m_terminated)
        QApplication::exec();
    return 0;
}

void Application::terminate()
{
    m_terminated = true;
    // Outside a running loop exit() would end the next loop to start at once.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
}
