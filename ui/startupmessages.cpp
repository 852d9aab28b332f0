#include "ui/startupmessages.h"
#include "ui/session.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace {

// A message handler has no object to keep its state in: this is the one place,
// alive only while the program starts.
struct StartupState {
    bool active = false;
    QtMessageHandler previous = nullptr;
    bool displayMissing = false;
    QStringList held;
};

StartupState &state()
{
    static StartupState startup;
    return startup;
}

// The platform plug-ins' own words for a display that is not there.
bool namesMissingDisplay(const QByteArray &category, const QString &message)
{
    return (category.startsWith("qt.qpa.xcb") && message.contains(QLatin1String("could not connect to display")))
           || message.startsWith(QLatin1String("Failed to create wl_display"));
}

bool noPlatformStarted(const QString &fatal)
{
    return fatal.contains(QLatin1String("no Qt platform plugin could be initialized"));
}

std::string whatFailed(const QString &fatal)
{
    if (noPlatformStarted(fatal))
        return "cannot start: no display platform plug-in could be loaded for \""
               + qEnvironmentVariable("QT_QPA_PLATFORM", QStringLiteral("xcb")).toStdString() + "\"";
    const QString firstLine = fatal.section(QLatin1Char('\n'), 0, 0).trimmed();
    return "cannot start: " + firstLine.toStdString();
}

void startupMessages(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    StartupState &startup = state();
    const QByteArray category(context.category ? context.category : "");
    if (type == QtFatalMsg) {
        // Only a display that no platform could open is a missing display; a
        // plug-in that failed to load, or a window that could not be made, is named as it is.
        if (startup.displayMissing && noPlatformStarted(message))
            failNoDisplay();
        failStartup(whatFailed(message));
    }
    if (namesMissingDisplay(category, message)) {
        startup.displayMissing = true;
        return;
    }
    // The platform's notes on what it tried are no news to a player, and the
    // runtime folder the toolkit is given on purpose is none either.
    if (category.startsWith("qt.qpa"))
        return;
    if (message.startsWith(QLatin1String("QStandardPaths:"))
        && message.contains(QLatin1String(session::noRuntimeFolder)))
        return;
    startup.held << qFormatLogMessage(type, context, message);
}

} // namespace

void beginStartupMessages()
{
    StartupState &startup = state();
    if (startup.active)
        return;
    startup = StartupState();
    startup.active = true;
    startup.previous = qInstallMessageHandler(startupMessages);
}

void endStartupMessages()
{
    StartupState &startup = state();
    if (!startup.active)
        return;
    qInstallMessageHandler(startup.previous);
    startup.active = false;
    for (const QString &line : std::as_const(startup.held))
        std::fprintf(stderr, "%s\n", qPrintable(line));
    std::fflush(stderr);
    startup.held.clear();
}

void failStartup(const std::string &what)
{
    std::fprintf(stderr, "velmora: %s\n", what.c_str());
    std::fflush(stderr);
    // No exit handlers: the toolkit may be half built, and its teardown is no business of a failed start.
    std::_Exit(1);
}

void failNoDisplay() { failStartup("needs a graphical display (X11 or Wayland), and none could be opened"); }
