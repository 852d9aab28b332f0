#include "ui/application.h"
#include "ui/deferredicons.h"
#include "ui/devicepixels.h"
#include "ui/screencheck.h"
#include "ui/startupmessages.h"
#include "ui/windowicon.h"

#include <QApplication>
#include <QByteArray>
#include <QIcon>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QThread>
#include <QWidget>

#include <algorithm>

namespace {

bool hasVariable(const char *name) { return !qEnvironmentVariableIsEmpty(name); }

void checkXServer()
{
    // An X server that refuses the game (a wrong XAUTHORITY, another user's
    // display) is named in one line; where Wayland is there too, it is taken instead.
    const QList<QByteArray> platforms = qgetenv("QT_QPA_PLATFORM").split(';');
    const auto named = [&platforms](const char *name) {
        return std::any_of(platforms.cbegin(), platforms.cend(),
                           [name](const QByteArray &entry) { return entry.split(':').constFirst() == name; });
    };
    if (!named("xcb") || !hasVariable("DISPLAY"))
        return;
    catchBrokenXConnections();
    const std::string refusal = session::xServerRefusal();
    if (refusal.empty())
        return;
    QList<QByteArray> others;
    for (const QByteArray &entry : platforms)
        if (!entry.isEmpty() && entry.split(':').constFirst() != "xcb")
            others << entry;
    if (!others.isEmpty() && hasVariable("WAYLAND_DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", others.join(';'));
        return;
    }
    failStartup("cannot start: the X display \"" + qgetenv("DISPLAY").toStdString()
                + "\" refused the connection: " + refusal);
}

} // namespace

void Application::prepareToolkit(session::Platforms accepted)
{
    useDevicePixels();

    session::prepareSession();

    // A desktop game shows its window on the desktop: not as a VNC server, nor
    // on a framebuffer console, nor invisibly.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty()) {
        if (!session::acceptsPlatforms(platform.toStdString(), accepted))
            failStartup("cannot start: the display platform \"" + platform.toStdString()
                        + "\" is not one the game runs on (xcb or wayland)");
    } else {
        const bool x11 = hasVariable("DISPLAY");
        const bool wayland = hasVariable("WAYLAND_DISPLAY");
        if (!x11 && !wayland)
            failNoDisplay();
        // Wayland does not let a window choose its place; X11 (XWayland) does.
        if (x11 && wayland)
            qputenv("QT_QPA_PLATFORM", "xcb;wayland");
        else if (wayland)
            qputenv("QT_QPA_PLATFORM", "wayland");
        else
            qputenv("QT_QPA_PLATFORM", "xcb");
    }
    checkXServer();
}

Application::Application(const std::vector<const FormDescription *> &formResources)
    : m_random(std::make_unique<SystemRandom>())
{
    for (const FormDescription *description : formResources) {
        if (findFormResource(description->className))
            throw FormError(std::string("window class ") + description->className
                            + " has a stored description already");
        m_formResources.push_back(description);
    }
    // Only the main window's closing ends the program, not the last window's.
    QApplication::setQuitOnLastWindowClosed(false);
}

Application::~Application()
{
    while (!m_forms.empty())
        m_forms.pop_back();
}

void Application::initialize()
{
    if (!QApplication::instance()) {
        // Held until the main window is shown (run()), so that a fatal message
        // while the windows are made ends in one line too.
        beginStartupMessages();
        m_ownToolkit = std::make_unique<QApplication>(m_toolkitArgc, m_toolkitArgv.data());
    }
    deferRarelyShownIcons();
    QGuiApplication::setApplicationName(QStringLiteral("velmora"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.velmora.Velmora"));
    // The title bar and task switchers take the small sizes, already pixels:
    // the build decoded them (windowicon.h).
    QIcon icon;
    const IconSet pixels = windowIconPixels();
    for (int i = 0; i < pixels.count; ++i) {
        const IconPixels &size = pixels.sizes[i];
        const QImage image(reinterpret_cast<const uchar *>(size.argb), size.side, size.side, qsizetype(size.side) * 4,
                           QImage::Format_ARGB32);
        icon.addPixmap(QPixmap::fromImage(image));
    }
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
    endStartupMessages();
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
