// What the program takes from its session, decided before the toolkit starts,
// and the name boxes' length limit.
#include "testmain.h"
#include "ui/edit.h"
#include "ui/session.h"
#include "velmoragame.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTemporaryDir>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// The session variables prepareSession() reads or sets.
const char *const sessionVariables[] = {"DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "XDG_RUNTIME_DIR", "TMPDIR",
                                        "QT_QPA_GENERIC_PLUGINS",   "SESSION_MANAGER",    "WAYLAND_DISPLAY"};

// A value of a variable as a table row gives it: "-" for unset.
void setVariable(const char *name, const QString &value)
{
    if (value == QLatin1String("-"))
        qunsetenv(name);
    else
        qputenv(name, value.toLocal8Bit());
}

QString variable(const char *name)
{
    return qEnvironmentVariableIsSet(name) ? qEnvironmentVariable(name) : QStringLiteral("-");
}

// A listening socket named "bus" in the folder, as a session's user bus is.
bool makeBusSocket(const QString &folder)
{
    const QByteArray path = QFile::encodeName(folder + QLatin1String("/bus"));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    qstrncpy(address.sun_path, path.constData(), sizeof address.sun_path);
    return fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
}

} // namespace

class TestSession : public QObject
{
    Q_OBJECT

private slots:
    void acceptsOnlyDesktopPlatforms_data();
    void acceptsOnlyDesktopPlatforms();
    void keepsOnlyLocalBuses_data();
    void keepsOnlyLocalBuses();
    void neverLetsTheToolkitStartOrCreateAnything_data();
    void neverLetsTheToolkitStartOrCreateAnything();
    void nameBoxCutsHugeText_data();
    void nameBoxCutsHugeText();

private:
    QTemporaryDir m_scratch;
};

void TestSession::acceptsOnlyDesktopPlatforms_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("desktop");
    QTest::addColumn<bool>("withOffscreen");
    QTest::newRow("xcb") << "xcb" << true << true;
    QTest::newRow("wayland") << "wayland" << true << true;
    QTest::newRow("wayland-egl") << "wayland-egl" << true << true;
    QTest::newRow("fallback list") << "xcb;wayland" << true << true;
    QTest::newRow("with options") << "xcb:nograb" << true << true;
    QTest::newRow("empty entry skipped") << "wayland;" << true << true;
    QTest::newRow("offscreen") << "offscreen" << false << true;
    QTest::newRow("vnc") << "vnc" << false << false;
    QTest::newRow("vnc with port") << "vnc:size=800x600:port=5900" << false << false;
    QTest::newRow("vnc behind xcb") << "xcb;vnc" << false << false;
    QTest::newRow("minimal") << "minimal" << false << false;
    QTest::newRow("linuxfb") << "linuxfb" << false << false;
    QTest::newRow("eglfs") << "eglfs" << false << false;
    QTest::newRow("upper case") << "XCB" << false << false;
    QTest::newRow("nothing named") << ";" << false << false;
}

void TestSession::acceptsOnlyDesktopPlatforms()
{
    QFETCH(QString, value);
    QFETCH(bool, desktop);
    QFETCH(bool, withOffscreen);
    QCOMPARE(session::acceptsPlatforms(value.toStdString(), session::Platforms::Desktop), desktop);
    QCOMPARE(session::acceptsPlatforms(value.toStdString(), session::Platforms::DesktopAndOffscreen), withOffscreen);
}

void TestSession::keepsOnlyLocalBuses_data()
{
    QTest::addColumn<QString>("addresses");
    QTest::addColumn<QString>("local");
    QTest::newRow("unix path") << "unix:path=/run/user/1000/bus"
                               << "unix:path=/run/user/1000/bus";
    QTest::newRow("unix abstract with guid") << "unix:abstract=/tmp/dbus-x,guid=12"
                                             << "unix:abstract=/tmp/dbus-x,guid=12";
    QTest::newRow("autolaunch") << "autolaunch:"
                                << "";
    QTest::newRow("unixexec") << "unixexec:path=/bin/sh,argv1=-c"
                              << "";
    QTest::newRow("tcp") << "tcp:host=localhost,port=1234"
                         << "";
    QTest::newRow("nonce-tcp") << "nonce-tcp:host=localhost,port=1"
                               << "";
    QTest::newRow("the unix ones of a list") << "tcp:host=a,port=1;unix:path=/a;autolaunch:;unix:path=/b"
                                             << "unix:path=/a;unix:path=/b";
    QTest::newRow("empty") << ""
                           << "";
}

void TestSession::keepsOnlyLocalBuses()
{
    QFETCH(QString, addresses);
    QFETCH(QString, local);
    QCOMPARE(QString::fromStdString(session::localBusAddresses(addresses.toStdString())), local);
}

void TestSession::neverLetsTheToolkitStartOrCreateAnything_data()
{
    QVERIFY(m_scratch.isValid());
    const QString runtime = m_scratch.filePath("runtime");
    const QString withBus = m_scratch.filePath("runtime-with-bus");
    const QString open = m_scratch.filePath("runtime-open");
    QVERIFY(QDir().mkdir(runtime) && QDir().mkdir(withBus) && QDir().mkdir(open));
    QVERIFY(::chmod(QFile::encodeName(runtime), 0700) == 0 && ::chmod(QFile::encodeName(withBus), 0700) == 0
            && ::chmod(QFile::encodeName(open), 0755) == 0);
    QVERIFY(makeBusSocket(withBus));
    const QString openWithBus = m_scratch.filePath("runtime-open-with-bus");
    QVERIFY(QDir().mkdir(openWithBus) && ::chmod(QFile::encodeName(openWithBus), 0755) == 0);
    QVERIFY(makeBusSocket(openWithBus));

    // Columns: what the session gives, then what the toolkit is left with ("-": unset).
    QTest::addColumn<QString>("bus");
    QTest::addColumn<QString>("runtimeFolder");
    QTest::addColumn<QString>("accessibilityBus");
    QTest::addColumn<QString>("expectedBus");
    QTest::addColumn<QString>("expectedRuntimeFolder");
    QTest::addColumn<QString>("expectedAccessibilityBus");
    const QString none = QStringLiteral("-");
    const QString noBus = QString::fromLatin1(session::noBus);
    const QString nowhere = QString::fromLatin1(session::noRuntimeFolder);
    QTest::newRow("no bus, no runtime folder") << none << none << none << noBus << nowhere << none;
    QTest::newRow("no bus, a runtime folder") << none << runtime << none << noBus << runtime << none;
    // A bus found in the runtime folder is named outright, so that pointing the
    // folder elsewhere cannot send libdbus to dbus-launch.
    QTest::newRow("the runtime folder's bus")
        << none << withBus << none << "unix:path=" + withBus + "/bus" << withBus << none;
    QTest::newRow("the bus of a runtime folder open to others")
        << none << openWithBus << none << "unix:path=" + openWithBus + "/bus" << nowhere << none;
    QTest::newRow("a given bus") << "unix:path=/run/bus" << runtime << none << "unix:path=/run/bus" << runtime << none;
    QTest::newRow("autolaunch asked for") << "autolaunch:" << runtime << none << noBus << runtime << none;
    QTest::newRow("a bus over the network")
        << "tcp:host=localhost,port=1" << runtime << none << noBus << runtime << none;
    QTest::newRow("the local one of two")
        << "tcp:host=h,port=1;unix:path=/b" << runtime << none << "unix:path=/b" << runtime << none;
    QTest::newRow("a runtime folder that is not there")
        << none << m_scratch.filePath("missing") << none << noBus << nowhere << none;
    QTest::newRow("a runtime folder open to others") << none << open << none << noBus << nowhere << none;
    QTest::newRow("a relative runtime folder") << none << "runtime" << none << noBus << nowhere << none;
    QTest::newRow("a local accessibility bus")
        << none << runtime << "unix:path=/a11y" << noBus << runtime << "unix:path=/a11y";
    QTest::newRow("an accessibility bus over the network")
        << none << runtime << "tcp:host=h,port=1" << noBus << runtime << none;
}

void TestSession::neverLetsTheToolkitStartOrCreateAnything()
{
    QFETCH(QString, bus);
    QFETCH(QString, runtimeFolder);
    QFETCH(QString, accessibilityBus);
    QFETCH(QString, expectedBus);
    QFETCH(QString, expectedRuntimeFolder);
    QFETCH(QString, expectedAccessibilityBus);
    QMap<const char *, QString> saved;
    for (const char *name : sessionVariables)
        saved[name] = variable(name);
    setVariable("DBUS_SESSION_BUS_ADDRESS", bus);
    setVariable("XDG_RUNTIME_DIR", runtimeFolder);
    setVariable("AT_SPI_BUS_ADDRESS", accessibilityBus);
    setVariable("TMPDIR", QStringLiteral("/tmp"));
    // tuiotouch listens on a UDP port: no generic plug-in is ever loaded.
    setVariable("QT_QPA_GENERIC_PLUGINS", QStringLiteral("tuiotouch"));
    // A desktop's session manager would restart the game at the next login.
    setVariable("SESSION_MANAGER", QStringLiteral("local/host:@/tmp/.ICE-unix/1,unix/host:/tmp/.ICE-unix/1"));
    setVariable("WAYLAND_DISPLAY", QStringLiteral("-"));

    session::prepareSession();
    const QString gotBus = variable("DBUS_SESSION_BUS_ADDRESS");
    const QString gotRuntime = variable("XDG_RUNTIME_DIR");
    const QString gotTemp = variable("TMPDIR");
    const QString gotAccessibility = variable("AT_SPI_BUS_ADDRESS");
    const QString gotPlugins = variable("QT_QPA_GENERIC_PLUGINS");
    const QString gotSessionManager = variable("SESSION_MANAGER");
    for (auto it = saved.cbegin(); it != saved.cend(); ++it)
        setVariable(it.key(), it.value());

    QCOMPARE(gotBus, expectedBus);
    QCOMPARE(gotRuntime, expectedRuntimeFolder);
    // The toolkit is built already: the temp folder is the session's at once.
    QCOMPARE(gotTemp, QStringLiteral("/tmp"));
    QCOMPARE(gotAccessibility, expectedAccessibilityBus);
    QCOMPARE(gotPlugins, QStringLiteral("-"));
    QCOMPARE(gotSessionManager, QStringLiteral("-"));
}

void TestSession::nameBoxCutsHugeText_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("paste") << "paste";
    QTest::newRow("insert") << "insert";
    QTest::newRow("set by the program") << "set";
}

// A paste of any size costs nothing: the box keeps at most its limit, the start of what came.
void TestSession::nameBoxCutsHugeText()
{
    QFETCH(QString, how);
    VelmoraGame game;
    QLineEdit *box = lineEditOf(game.f().edName1);
    QVERIFY(box);
    QCOMPARE(box->maxLength(), Edit::maxTextLength);
    QVERIFY(Edit::maxTextLength <= 32767);
    const QString huge = QString(qsizetype(10) * 1000 * 1000, QLatin1Char('n')).prepend(QLatin1String("Ann"));
    box->clear();
    if (how == QLatin1String("paste")) {
        QGuiApplication::clipboard()->setText(huge);
        box->paste();
    } else if (how == QLatin1String("insert")) {
        box->insert(huge);
    } else {
        game.f().edName1->setText(huge.toStdString());
    }
    QCOMPARE(box->text().size(), Edit::maxTextLength);
    QVERIFY(box->text().startsWith(QLatin1String("Annnn")));
    // Typing on at the limit adds nothing.
    QTest::keyClicks(box, QStringLiteral("xyz"));
    QCOMPARE(box->text().size(), Edit::maxTextLength);
    QVERIFY(!box->text().contains(QLatin1Char('x')));
}

VELMORA_TEST_MAIN(TestSession)
#include "tst_session.moc"
