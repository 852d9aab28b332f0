#include "ui/application.h"
#include "ui/deferredicons.h"
#include "ui/wholescaling.h"
#include "ui/windowicon.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QThread>
#include <QWidget>

void Application::prepareToolkit() { scaleByWholeFactors(); }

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
    if (m_initialized)
        return;
    m_initialized = true;
    if (!QApplication::instance())
        m_ownToolkit = std::make_unique<QApplication>(m_toolkitArgc, m_toolkitArgv.data());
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
