// What the program takes from its session, decided before the toolkit starts:
// the platforms, the environment, the buses asked and what the toolkit is then
// given; what it prints of what a peer says; the small-screen notice; and the
// name boxes' length limit. An answering bus is a real dbus-daemon, with an
// at-spi2 of this test's own on it; the peers that misbehave are sockets of
// the test's own.
#include "platform/busprobe.h"
#include "platform/screencheck.h"
#include "platform/session.h"
#include "platform/xdisplay.h"
#include "testmain.h"
#include "ui/edit.h"
#include "velmoragame.h"

#include <QClipboard>
#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <dbus/dbus.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdint>
#include <future>
#include <string>
#include <thread>

namespace {

// The session variables that start-up reads or sets.
const char *const sessionVariables[] = {
    "DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "XDG_RUNTIME_DIR",      "TMPDIR", "QT_QPA_GENERIC_PLUGINS",
    "SESSION_MANAGER",          "WAYLAND_DISPLAY",    "QT_QPA_PLATFORMTHEME", "SNAP",   "QT_NO_XDG_DESKTOP_PORTAL",
    "QT_QPA_PLATFORM"};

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

// The session's variables as they were before a row, put back when it ends.
class SavedSession
{
public:
    SavedSession()
    {
        for (const char *name : sessionVariables)
            m_saved[name] = variable(name);
    }
    ~SavedSession()
    {
        for (auto it = m_saved.cbegin(); it != m_saved.cend(); ++it)
            setVariable(it.key(), it.value());
    }
    SavedSession(const SavedSession &) = delete;
    SavedSession &operator=(const SavedSession &) = delete;

private:
    QMap<const char *, QString> m_saved;
};

sockaddr_un socketAddress(const QString &path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    qstrncpy(address.sun_path, QFile::encodeName(path).constData(), sizeof address.sun_path);
    return address;
}

// A listening socket named "bus" in the folder, as a session's user bus is.
bool makeBusSocket(const QString &folder)
{
    const sockaddr_un address = socketAddress(folder + QLatin1String("/bus"));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    return fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
}

// The guid a peer names itself by once it has taken the authentication.
const std::string peerGuid = "0123456789abcdef0123456789abcdef";

std::uint32_t wordAt(const std::string &data, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value |= std::uint32_t(static_cast<unsigned char>(data[at + i])) << (8 * i);
    return value;
}

void appendWord(std::string &to, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        to += char((value >> (8 * i)) & 0xFF);
}

// A bus message, little-endian: a method return to the given call (type 2)
// with one string or none, an error (type 3) that no such service is there,
// or a signal (type 4) with a body of the given size.
std::string message(char type, std::uint32_t replySerial, const std::string *text, std::size_t bodySize = 0)
{
    std::string fields;
    const auto stringField = [&fields](char code, char kind, const std::string &value) {
        while (fields.size() % 8)
            fields += '\0';
        fields += std::string{code, '\1', kind, '\0'};
        appendWord(fields, std::uint32_t(value.size()));
        fields += value;
        fields += '\0';
    };
    if (type == 2 || type == 3) {
        fields = {'\5', '\1', 'u', '\0'};
        appendWord(fields, replySerial);
        if (type == 3)
            stringField('\4', 's', "org.freedesktop.DBus.Error.ServiceUnknown");
    } else {
        // A signal needs a path, an interface and a member.
        stringField('\1', 'o', "/noise");
        stringField('\2', 's', "org.example.Noise");
        stringField('\3', 's', "Noise");
    }
    std::string body;
    if (text) {
        while (fields.size() % 8)
            fields += '\0';
        fields += std::string{'\10', '\1', 'g', '\0', '\1', 's', '\0'};
        appendWord(body, std::uint32_t(text->size()));
        body += *text;
        body += '\0';
    } else if (bodySize) {
        while (fields.size() % 8)
            fields += '\0';
        fields += std::string{'\10', '\1', 'g', '\0', '\2', 'a', 'y', '\0'};
        appendWord(body, std::uint32_t(bodySize));
        body += std::string(bodySize, 'n');
    }
    std::string whole = {'l', type, '\0', '\1'};
    appendWord(whole, std::uint32_t(body.size()));
    appendWord(whole, 100 + replySerial);
    appendWord(whole, std::uint32_t(fields.size()));
    whole += fields;
    while (whole.size() % 8)
        whole += '\0';
    return whole + body;
}

// A listening socket that takes one connection and treats it as told:
// "silent" says nothing, "closing" closes it, "rejecting" refuses the
// authentication, "flooding" talks without end, "compositor" is a Wayland
// compositor that answers a sync request. The others authenticate as a bus
// would (with a guid the address may not match), then: "wrapping" answers
// Hello with a header whose length wraps an unsigned 32-bit sum, "coalescing"
// answers Hello, sends a 2,000-byte signal and answers GetAddress in one write.
class FakePeer
{
public:
    FakePeer(const QString &path, const QString &manner, const std::string &handedOut = std::string())
        : m_manner(manner.toStdString()), m_handedOut(handedOut)
    {
        const sockaddr_un address = socketAddress(path);
        m_listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        m_listening = m_listener >= 0
                      && ::bind(m_listener, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0
                      && ::listen(m_listener, 4) == 0;
        if (m_listening)
            m_thread = std::thread([this] { serve(); });
    }
    ~FakePeer()
    {
        if (m_thread.joinable())
            m_thread.join();
        if (m_peer >= 0)
            ::close(m_peer);
        if (m_listener >= 0)
            ::close(m_listener);
    }
    FakePeer(const FakePeer &) = delete;
    FakePeer &operator=(const FakePeer &) = delete;
    bool listening() const { return m_listening; }
    // Whether the probe hung up on the peer before the peer gave up.
    bool cutOff()
    {
        if (m_thread.joinable())
            m_thread.join();
        return m_cutOff;
    }

private:
    // Waits for the client's bytes until `enough` holds, or the client has gone.
    template <class Enough>
    bool readUntil(std::string &seen, Enough enough) const
    {
        char buffer[512];
        while (!enough(seen)) {
            pollfd item{m_peer, POLLIN, 0};
            if (::poll(&item, 1, 5000) <= 0)
                return false;
            const ssize_t n = ::recv(m_peer, buffer, sizeof buffer, 0);
            if (n <= 0)
                return false;
            seen.append(buffer, std::size_t(n));
        }
        return true;
    }
    bool readLine(std::string &line)
    {
        line.clear();
        const bool got = readUntil(m_pending, [](const std::string &d) { return d.find("\r\n") != std::string::npos; });
        if (!got)
            return false;
        const std::size_t end = m_pending.find("\r\n");
        line = m_pending.substr(0, end);
        m_pending.erase(0, end + 2);
        return true;
    }
    void say(const std::string &text) const { ::send(m_peer, text.data(), text.size(), MSG_NOSIGNAL); }

    // The calls the client sent, by member name, with their serials.
    bool readCallsUntil(const std::string &member, std::map<std::string, std::uint32_t> &calls)
    {
        for (;;) {
            while (m_pending.size() >= 16) {
                const std::size_t size = (16 + wordAt(m_pending, 12) + 7) / 8 * 8 + wordAt(m_pending, 4);
                if (m_pending.size() < size)
                    break;
                const std::string header = m_pending.substr(0, size);
                for (const char *name : {"Hello", "GetAddress", "GetAll"})
                    if (header.find(name) != std::string::npos && !calls.count(name))
                        calls[name] = wordAt(header, 8);
                m_pending.erase(0, size);
            }
            if (calls.count(member))
                return true;
            const std::size_t before = m_pending.size();
            if (!readUntil(m_pending, [before](const std::string &d) { return d.size() > before; }))
                return false;
        }
    }

    void serve()
    {
        // Never waits longer than the probe could: a probe that never came is a failed row, not a hung test.
        for (;;) {
            pollfd item{m_listener, POLLIN, 0};
            if (::poll(&item, 1, 5000) <= 0)
                return;
            m_peer = ::accept(m_listener, nullptr, nullptr);
            if (m_peer < 0 || m_manner == "silent")
                return;
            if (m_manner == "compositor")
                break;
            // A bus probe first only asks whether the socket takes a connection,
            // and hangs up at once; its client talks on the next one.
            pollfd first{m_peer, POLLIN, 0};
            char byte = 0;
            if (::poll(&first, 1, 5000) > 0 && ::recv(m_peer, &byte, 1, MSG_PEEK) != 0)
                break;
            ::close(m_peer);
            m_peer = -1;
        }
        if (m_manner == "flooding") {
            // Talks without end, never a whole line: until the probe hangs up, or
            // for 30 s, when a probe that listened on would have its answer at last.
            const std::string noise(4096, 'x');
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (std::chrono::steady_clock::now() < until) {
                if (::send(m_peer, noise.data(), noise.size(), MSG_NOSIGNAL) <= 0) {
                    m_cutOff = true;
                    break;
                }
            }
            return;
        }
        if (m_manner == "compositor") {
            // A Wayland compositor answers the probe's sync with its callback's done event.
            char request[12];
            if (::recv(m_peer, request, sizeof request, MSG_WAITALL) == ssize_t(sizeof request)) {
                const std::uint32_t done[3] = {2, 12u << 16, 1};
                ::send(m_peer, done, sizeof done, MSG_NOSIGNAL);
            }
            return;
        }
        std::string line;
        if (m_manner == "closing" || !readLine(line)) {
            ::close(m_peer);
            m_peer = -1;
            return;
        }
        if (m_manner == "rejecting") {
            say("REJECTED EXTERNAL\r\n");
            return;
        }
        say("OK " + peerGuid + "\r\n");
        while (readLine(line) && line != "BEGIN")
            say(line == "NEGOTIATE_UNIX_FD" ? "AGREE_UNIX_FD\r\n" : "ERROR\r\n");
        std::map<std::string, std::uint32_t> calls;
        if (m_manner == "wrapping" && readCallsUntil("Hello", calls)) {
            std::string reply = message(2, calls["Hello"], nullptr);
            reply[12] = '\xf1';
            reply[13] = reply[14] = reply[15] = '\xff';
            say(reply + std::string(64, '\0'));
        } else if (m_manner == "coalescing" && readCallsUntil("GetAll", calls)) {
            const std::string address = m_handedOut;
            say(message(2, calls["Hello"], nullptr) + message(4, 0, nullptr, 2000)
                + message(2, calls["GetAddress"], &address) + message(3, calls["GetAll"], nullptr));
        }
        // Until the client hangs up.
        readUntil(m_pending, [](const std::string &) { return false; });
    }

    std::string m_manner;
    std::string m_handedOut;
    std::string m_pending;
    int m_listener = -1;
    int m_peer = -1;
    bool m_listening = false;
    bool m_cutOff = false;
    std::thread m_thread;
};

// at-spi2's launcher as it stands on a session bus: its bus's address, and its status.
class AtSpiBus final : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.a11y.Bus")

public:
    explicit AtSpiBus(QObject *parent) : QDBusAbstractAdaptor(parent) {}
    QString address;

public slots:
    QString GetAddress() const { return address; }
};

class AtSpiStatus final : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.a11y.Status")
    Q_PROPERTY(bool IsEnabled READ isEnabled)
    Q_PROPERTY(bool ScreenReaderEnabled READ screenReaderEnabled)

public:
    explicit AtSpiStatus(QObject *parent) : QDBusAbstractAdaptor(parent) {}
    bool isEnabled() const { return enabled; }
    bool screenReaderEnabled() const { return screenReader; }
    bool enabled = false;
    bool screenReader = false;
};

} // namespace

class TestSession : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void acceptsOnlyDesktopPlatforms_data();
    void acceptsOnlyDesktopPlatforms();
    void keepsOnlyLocalBuses_data();
    void keepsOnlyLocalBuses();
    void neverLetsTheToolkitStartOrCreateAnything_data();
    void neverLetsTheToolkitStartOrCreateAnything();
    void namesTheCompositorsSocketOutright_data();
    void namesTheCompositorsSocketOutright();
    void takesOnlyBusesThatAnswer_data();
    void takesOnlyBusesThatAnswer();
    void asksAtSpiWithoutStartingIt_data();
    void asksAtSpiWithoutStartingIt();
    void givesTheToolkitOnlyProbedBuses_data();
    void givesTheToolkitOnlyProbedBuses();
    void tellsACompositorFromABrokenConnection_data();
    void tellsACompositorFromABrokenConnection();
    void keptConnectionHearsTheStatusTurnOn();
    void readsOnlyTheStatusAPeerSends_data();
    void readsOnlyTheStatusAPeerSends();
    void printsForeignTextOnOneLine_data();
    void printsForeignTextOnOneLine();
    void neededScreenCountsThePlaceOnlyWhereItIsTaken();
    void nameBoxCutsHugeText_data();
    void nameBoxCutsHugeText();

private:
    static platform::BusProbe probe(const std::string &addresses, platform::Ask ask, int patienceMs = 500);
    // at-spi2 on the real bus, handing out the given address, with the given status.
    void startAtSpi(const QString &address, bool enabled, bool screenReader);
    void stopAtSpi();
    QString freshPath(const char *stem)
    {
        return m_scratch.filePath(QStringLiteral("%1-%2").arg(stem).arg(++m_serial));
    }

    QTemporaryDir m_scratch;
    QProcess m_daemon;
    // The test's at-spi2 answers in a thread of its own, as start-up waits for the probes in this one.
    QThread m_atSpiThread;
    QString m_bus;     // the real bus's address
    QString m_started; // the file that at-spi2's service file would make if the bus started it
    QObject *m_atSpi = nullptr;
    int m_serial = 0;
};

void TestSession::initTestCase()
{
    QVERIFY(m_scratch.isValid());
    // A session bus that would start at-spi2 if a probe asked it to: its service runs a shell that leaves a mark.
    const QString services = m_scratch.filePath("services");
    QVERIFY(QDir().mkdir(services));
    m_started = m_scratch.filePath("at-spi2-started");
    QFile service(services + "/org.a11y.Bus.service");
    QVERIFY(service.open(QIODevice::WriteOnly));
    service.write("[D-BUS Service]\nName=org.a11y.Bus\nExec=/bin/sh -c 'touch " + QFile::encodeName(m_started) + "'\n");
    service.close();
    const QString socket = m_scratch.filePath("real-bus");
    QFile config(m_scratch.filePath("bus.conf"));
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.write("<busconfig><type>session</type><listen>unix:path=" + QFile::encodeName(socket)
                 + "</listen><auth>EXTERNAL</auth><servicedir>" + QFile::encodeName(services)
                 + "</servicedir><policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                   "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>");
    config.close();
    m_daemon.start(QStringLiteral("dbus-daemon"),
                   {QStringLiteral("--nofork"), QStringLiteral("--nopidfile"), "--config-file=" + config.fileName()});
    QVERIFY2(m_daemon.waitForStarted(), "dbus-daemon did not start (package dbus-daemon)");
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(socket).exists(), 10000);
    m_bus = "unix:path=" + socket;
    m_atSpiThread.start();
}

void TestSession::cleanupTestCase()
{
    stopAtSpi();
    m_atSpiThread.quit();
    m_atSpiThread.wait();
    m_daemon.terminate();
    m_daemon.waitForFinished();
}

platform::BusProbe TestSession::probe(const std::string &addresses, platform::Ask ask, int patienceMs)
{
    return platform::probeBus(addresses, std::chrono::steady_clock::now() + std::chrono::milliseconds(patienceMs), ask);
}

void TestSession::startAtSpi(const QString &address, bool enabled, bool screenReader)
{
    stopAtSpi();
    QDBusConnection bus = QDBusConnection::connectToBus(m_bus, QStringLiteral("at-spi2"));
    QVERIFY2(bus.isConnected(), qPrintable(bus.lastError().message()));
    m_atSpi = new QObject;
    (new AtSpiBus(m_atSpi))->address = address;
    auto *status = new AtSpiStatus(m_atSpi);
    status->enabled = enabled;
    status->screenReader = screenReader;
    m_atSpi->moveToThread(&m_atSpiThread);
    QVERIFY(bus.registerObject(QStringLiteral("/org/a11y/bus"), m_atSpi, QDBusConnection::ExportAdaptors));
    QVERIFY(bus.registerService(QStringLiteral("org.a11y.Bus")));
}

void TestSession::stopAtSpi()
{
    if (!m_atSpi)
        return;
    QDBusConnection::disconnectFromBus(QStringLiteral("at-spi2"));
    m_atSpi->deleteLater();
    m_atSpi = nullptr;
    // The daemon frees the name only once it has read the hang-up; until then
    // the next stand-in could not take it.
    QDBusConnection observer = QDBusConnection::connectToBus(m_bus, QStringLiteral("observer"));
    QTRY_VERIFY_WITH_TIMEOUT(!observer.interface()->isServiceRegistered(QStringLiteral("org.a11y.Bus")).value(), 10000);
}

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
    QCOMPARE(platform::acceptsPlatforms(value.toStdString(), platform::Platforms::Desktop), desktop);
    QCOMPARE(platform::acceptsPlatforms(value.toStdString(), platform::Platforms::DesktopAndOffscreen), withOffscreen);
}

void TestSession::keepsOnlyLocalBuses_data()
{
    QTest::addColumn<QByteArray>("addresses");
    QTest::addColumn<QString>("local");
    QTest::newRow("unix path") << QByteArray("unix:path=/run/user/1000/bus") << "unix:path=/run/user/1000/bus";
    QTest::newRow("unix abstract with guid")
        << QByteArray("unix:abstract=/tmp/dbus-x,guid=12") << "unix:abstract=/tmp/dbus-x,guid=12";
    QTest::newRow("escaped bytes, as libdbus reads them")
        << QByteArray("unix:path=/tmp/a%20b%2cc") << "unix:path=/tmp/a%20b%2cc";
    QTest::newRow("keys libdbus ignores are dropped") << QByteArray("unix:path=/a,nonsense=1") << "unix:path=/a";
    // libdbus reads the first of two; that one alone is probed and handed on.
    QTest::newRow("a path given twice") << QByteArray("unix:path=/a,path=/b") << "unix:path=/a";
    QTest::newRow("a path and an abstract name") << QByteArray("unix:path=/a,abstract=/b") << "";
    QTest::newRow("a server's runtime folder") << QByteArray("unix:runtime=yes") << "";
    QTest::newRow("a server's temp folder") << QByteArray("unix:tmpdir=/tmp") << "";
    QTest::newRow("an empty path") << QByteArray("unix:path=") << "";
    QTest::newRow("a NUL byte") << QByteArray("unix:path=/a\0unixexec:path=/bin/sh", 35) << "";
    QTest::newRow("not an address") << QByteArray("unix:path") << "";
    QTest::newRow("autolaunch") << QByteArray("autolaunch:") << "";
    QTest::newRow("unixexec") << QByteArray("unixexec:path=/bin/sh,argv1=-c") << "";
    QTest::newRow("tcp") << QByteArray("tcp:host=localhost,port=1234") << "";
    QTest::newRow("nonce-tcp") << QByteArray("nonce-tcp:host=localhost,port=1") << "";
    QTest::newRow("the unix ones of a list")
        << QByteArray("tcp:host=a,port=1;unix:path=/a;autolaunch:;unix:path=/b") << "unix:path=/a;unix:path=/b";
    QTest::newRow("empty") << QByteArray("") << "";
}

void TestSession::keepsOnlyLocalBuses()
{
    QFETCH(QByteArray, addresses);
    QFETCH(QString, local);
    QCOMPARE(QString::fromStdString(platform::localBusAddresses(addresses.toStdString())), local);
}

void TestSession::neverLetsTheToolkitStartOrCreateAnything_data()
{
    const QString runtime = m_scratch.filePath("runtime");
    const QString withBus = m_scratch.filePath("runtime-with-bus");
    QVERIFY(QDir().mkdir(runtime) && QDir().mkdir(withBus));
    QVERIFY(::chmod(QFile::encodeName(runtime), 0700) == 0 && ::chmod(QFile::encodeName(withBus), 0700) == 0);
    QVERIFY(makeBusSocket(withBus));
    const QString openWithBus = m_scratch.filePath("runtime-open-with-bus");
    QVERIFY(QDir().mkdir(openWithBus) && ::chmod(QFile::encodeName(openWithBus), 0755) == 0);
    QVERIFY(makeBusSocket(openWithBus));

    // Columns: what the session gives, then what the toolkit is left with ("-": unset).
    QTest::addColumn<QString>("bus");
    QTest::addColumn<QString>("runtimeFolder");
    QTest::addColumn<QString>("accessibilityBus");
    QTest::addColumn<QString>("expectedBus");
    QTest::addColumn<QString>("expectedAccessibilityBus");
    const QString none = QStringLiteral("-");
    const QString noBus = QString::fromLatin1(platform::noBus);
    QTest::newRow("no bus, no runtime folder") << none << none << none << noBus << none;
    QTest::newRow("no bus, a runtime folder") << none << runtime << none << noBus << none;
    // A bus found in the runtime folder is named outright, so that hiding the
    // folder cannot send libdbus to dbus-launch.
    QTest::newRow("the runtime folder's bus") << none << withBus << none << "unix:path=" + withBus + "/bus" << none;
    QTest::newRow("the bus of a runtime folder open to others")
        << none << openWithBus << none << "unix:path=" + openWithBus + "/bus" << none;
    QTest::newRow("a given bus") << "unix:path=/run/bus" << runtime << none << "unix:path=/run/bus" << none;
    QTest::newRow("autolaunch asked for") << "autolaunch:" << runtime << none << noBus << none;
    QTest::newRow("a bus over the network") << "tcp:host=localhost,port=1" << runtime << none << noBus << none;
    QTest::newRow("the local one of two")
        << "tcp:host=h,port=1;unix:path=/b" << runtime << none << "unix:path=/b" << none;
    QTest::newRow("a runtime folder that is not there")
        << none << m_scratch.filePath("missing") << none << noBus << none;
    QTest::newRow("a relative runtime folder") << none << "runtime" << none << noBus << none;
    QTest::newRow("a local accessibility bus") << none << runtime << "unix:path=/a11y" << noBus << "unix:path=/a11y";
    QTest::newRow("an accessibility bus over the network") << none << runtime << "tcp:host=h,port=1" << noBus << none;
}

// The toolkit starts with no runtime or temp folder to look into or make
// things in; once it is built, both are the session's again.
void TestSession::neverLetsTheToolkitStartOrCreateAnything()
{
    QFETCH(QString, bus);
    QFETCH(QString, runtimeFolder);
    QFETCH(QString, accessibilityBus);
    QFETCH(QString, expectedBus);
    QFETCH(QString, expectedAccessibilityBus);
    SavedSession saved;
    setVariable("DBUS_SESSION_BUS_ADDRESS", bus);
    setVariable("XDG_RUNTIME_DIR", runtimeFolder);
    setVariable("AT_SPI_BUS_ADDRESS", accessibilityBus);
    setVariable("TMPDIR", QStringLiteral("/tmp"));
    // tuiotouch listens on a UDP port: no generic plug-in is ever loaded.
    setVariable("QT_QPA_GENERIC_PLUGINS", QStringLiteral("tuiotouch"));
    // A desktop's session manager would restart the game at the next login.
    setVariable("SESSION_MANAGER", QStringLiteral("local/host:@/tmp/.ICE-unix/1,unix/host:/tmp/.ICE-unix/1"));
    setVariable("WAYLAND_DISPLAY", QStringLiteral("-"));
    // A Snap's marker would bring the desktop portal's plug-in.
    setVariable("SNAP", QStringLiteral("/snap/velmora/1"));

    platform::prepareEnvironment();
    const QString nowhere = QString::fromLatin1(platform::noRuntimeFolder);
    QCOMPARE(variable("DBUS_SESSION_BUS_ADDRESS"), expectedBus);
    QCOMPARE(variable("AT_SPI_BUS_ADDRESS"), expectedAccessibilityBus);
    QCOMPARE(variable("XDG_RUNTIME_DIR"), nowhere);
    QCOMPARE(variable("TMPDIR"), nowhere);
    QCOMPARE(variable("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("-"));
    QCOMPARE(variable("SESSION_MANAGER"), QStringLiteral("-"));
    QCOMPARE(variable("SNAP"), QStringLiteral("-"));
    QCOMPARE(variable("QT_NO_XDG_DESKTOP_PORTAL"), QStringLiteral("1"));
    platform::restoreEnvironment();
    QCOMPARE(variable("XDG_RUNTIME_DIR"), runtimeFolder);
    QCOMPARE(variable("TMPDIR"), QStringLiteral("/tmp"));
}

void TestSession::namesTheCompositorsSocketOutright_data()
{
    QTest::addColumn<QString>("runtimeFolder");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("platforms");
    QTest::addColumn<QString>("expectedDisplay");
    const QString own = m_scratch.filePath("wayland-own");
    QTest::newRow("the user's own folder") << own << "wayland-0"
                                           << "-" << own + "/wayland-0";
    // sudo -E into an Xwayland session: the folder is another user's, the socket stays reachable.
    QTest::newRow("another user's folder") << "/run/user/1000"
                                           << "wayland-1"
                                           << "-"
                                           << "/run/user/1000/wayland-1";
    QTest::newRow("a socket named outright") << own << "/run/wayland-1"
                                             << "-"
                                             << "/run/wayland-1";
    QTest::newRow("Wayland asked for, libwayland's own default") << own << "-"
                                                                 << "wayland" << own + "/wayland-0";
    QTest::newRow("no Wayland anywhere") << own << "-"
                                         << "xcb"
                                         << "-";
    QTest::newRow("no folder to find it in") << "-"
                                             << "wayland-0"
                                             << "-"
                                             << "-";
    QTest::newRow("a relative folder") << "run"
                                       << "wayland-0"
                                       << "-"
                                       << "-";
}

// The toolkit is given no runtime folder, so the compositor's socket, which
// libwayland looks for there, is named by its full path.
void TestSession::namesTheCompositorsSocketOutright()
{
    QFETCH(QString, runtimeFolder);
    QFETCH(QString, display);
    QFETCH(QString, platforms);
    QFETCH(QString, expectedDisplay);
    SavedSession saved;
    setVariable("DBUS_SESSION_BUS_ADDRESS", QStringLiteral("-"));
    setVariable("AT_SPI_BUS_ADDRESS", QStringLiteral("-"));
    setVariable("XDG_RUNTIME_DIR", runtimeFolder);
    setVariable("WAYLAND_DISPLAY", display);
    setVariable("QT_QPA_PLATFORM", platforms);
    platform::prepareEnvironment();
    const QString gotDisplay = variable("WAYLAND_DISPLAY");
    platform::restoreEnvironment();
    QCOMPARE(gotDisplay, expectedDisplay);
}

void TestSession::takesOnlyBusesThatAnswer_data()
{
    QTest::addColumn<QString>("manner");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("guid");
    QTest::addColumn<bool>("answers");
    const QString peer = QString::fromStdString(peerGuid);
    const QString other = QStringLiteral("fedcba9876543210fedcba9876543210");
    QTest::newRow("nothing there") << "none"
                                   << "" << peer << false;
    QTest::newRow("a bus that answers") << "real"
                                        << "" << QString() << true;
    QTest::newRow("a bus behind one that is not there") << "real"
                                                        << "unix:path=/nonexistent/bus;" << QString() << true;
    QTest::newRow("only entries that start a program") << "real"
                                                       << "unixexec:path=/bin/sh;" << QString() << true;
    QTest::newRow("a listener that never answers") << "silent"
                                                   << "" << peer << false;
    QTest::newRow("a listener that closes") << "closing"
                                            << "" << peer << false;
    QTest::newRow("a listener that talks without end") << "flooding"
                                                       << "" << peer << false;
    QTest::newRow("a listener whose queue is full") << "full"
                                                    << "" << peer << false;
    QTest::newRow("a listener with one place left in its queue") << "one place"
                                                                 << "" << peer << false;
    QTest::newRow("a bus that refuses the user") << "rejecting"
                                                 << "" << peer << false;
    QTest::newRow("a peer that is not the bus the address names") << "coalescing"
                                                                  << "" << other << false;
    QTest::newRow("a header length that wraps") << "wrapping"
                                                << "" << peer << false;
}

// As libdbus does, the first entry that takes the connection is the bus; it
// must then authenticate and answer Hello within the deadline.
void TestSession::takesOnlyBusesThatAnswer()
{
    QFETCH(QString, manner);
    QFETCH(QString, before);
    QFETCH(QString, guid);
    QFETCH(bool, answers);
    const QString path = freshPath("bus");
    std::string entry = "unix:path=" + QFile::encodeName(path).toStdString();
    std::unique_ptr<FakePeer> peer;
    std::vector<int> queued;
    if (manner == QLatin1String("real")) {
        entry = m_bus.toStdString();
    } else if (manner == QLatin1String("full") || manner == QLatin1String("one place")) {
        // A listener that never accepts, with its queue filled by connections
        // that wait, or with the one place the check connect takes.
        const sockaddr_un address = socketAddress(path);
        const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        QVERIFY(::bind(listener, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0
                && ::listen(listener, 0) == 0);
        queued.push_back(listener);
        for (int i = 0; manner == QLatin1String("full") && i < 64; ++i) {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
            queued.push_back(fd);
            if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0)
                break;
        }
    } else if (manner != QLatin1String("none")) {
        peer = std::make_unique<FakePeer>(path, manner);
        QVERIFY(peer->listening());
    }
    if (!guid.isEmpty())
        entry += ",guid=" + guid.toStdString();
    // A probe that hangs must fail here, not hold the suite: it is left behind.
    std::packaged_task<platform::BusProbe()> task(
        [address = before.toStdString() + entry] { return probe(address, platform::Ask::Hello); });
    std::future<platform::BusProbe> answer = task.get_future();
    std::thread(std::move(task)).detach();
    QVERIFY2(answer.wait_for(std::chrono::seconds(10)) == std::future_status::ready,
             "the probe waited past its deadline");
    const platform::BusProbe got = answer.get();
    for (int fd : queued)
        ::close(fd);
    QCOMPARE(QString::fromStdString(got.address), answers ? QString::fromStdString(entry) : QString());
    QVERIFY(!got.connection);
    if (manner == QLatin1String("flooding"))
        QVERIFY2(peer->cutOff(), "the probe listened to a peer that never finished its answer");
}

void TestSession::asksAtSpiWithoutStartingIt_data()
{
    QTest::addColumn<bool>("atSpi");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("screenReader");
    QTest::newRow("no at-spi2 on the bus") << false << false << false;
    QTest::newRow("at-spi2, no assistive technology") << true << false << false;
    QTest::newRow("at-spi2, an assistive technology") << true << true << false;
    QTest::newRow("at-spi2, a screen reader") << true << false << true;
}

// On the session bus the probe also asks what at-spi2 says there, neither
// starting at-spi2 for the question nor waiting for a service that is not there.
void TestSession::asksAtSpiWithoutStartingIt()
{
    QFETCH(bool, atSpi);
    QFETCH(bool, enabled);
    QFETCH(bool, screenReader);
    const QString handedOut = "unix:path=" + freshPath("a11y");
    if (atSpi)
        startAtSpi(handedOut, enabled, screenReader);
    else
        stopAtSpi();
    const platform::BusProbe got = probe(m_bus.toStdString(), platform::Ask::SessionServices, 2000);
    QCOMPARE(QString::fromStdString(got.address), m_bus);
    QCOMPARE(QString::fromStdString(got.accessibilityBus), atSpi ? handedOut : QString());
    QCOMPARE(got.status.known, atSpi);
    QCOMPARE(got.status.enabled, enabled || screenReader);
    QVERIFY2(!QFileInfo::exists(m_started), "the probe had the bus start at-spi2");
}

// The connection kept to listen for the status hears a change that comes
// after the status was answered, however soon, as at-spi2 says it when a
// screen reader starts.
void TestSession::keptConnectionHearsTheStatusTurnOn()
{
    startAtSpi("unix:path=" + freshPath("a11y"), false, false);
    const platform::BusProbe got =
        platform::probeBus(m_bus.toStdString(), std::chrono::steady_clock::now() + std::chrono::seconds(2),
                           platform::Ask::SessionServices, platform::Keep::Connection);
    QVERIFY(got.status.known);
    QVERIFY(!got.status.enabled);
    QVERIFY(got.connection);
    QDBusMessage changed =
        QDBusMessage::createSignal(QStringLiteral("/org/a11y/bus"), QStringLiteral("org.freedesktop.DBus.Properties"),
                                   QStringLiteral("PropertiesChanged"));
    changed << QStringLiteral("org.a11y.Status") << QVariantMap{{QStringLiteral("IsEnabled"), true}} << QStringList();
    QVERIFY(QDBusConnection(QStringLiteral("at-spi2")).send(changed));
    bool heard = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!heard && std::chrono::steady_clock::now() < deadline
           && dbus_connection_read_write(got.connection.get(), 100)) {
        while (DBusMessage *message = dbus_connection_pop_message(got.connection.get())) {
            DBusMessageIter arguments;
            heard = heard
                    || (dbus_message_is_signal(message, "org.freedesktop.DBus.Properties", "PropertiesChanged")
                        && dbus_message_iter_init(message, &arguments) && dbus_message_iter_next(&arguments)
                        && platform::accessibilityStatusIn(&arguments).enabled);
            dbus_message_unref(message);
        }
    }
    QVERIFY2(heard, "the status turned on unheard");
}

void TestSession::givesTheToolkitOnlyProbedBuses_data()
{
    // Columns: the session bus, the accessibility bus given, what at-spi2 on
    // the session bus hands out; then what the toolkit is given for each.
    // "real" is the real bus, "silent" one that never answers, "missing" a
    // socket that is not there, "coalescing" a bus that sends its answers with
    // a signal between them; "-" none.
    QTest::addColumn<QString>("sessionBus");
    QTest::addColumn<QString>("accessibilityBus");
    QTest::addColumn<QString>("handedOut");
    QTest::addColumn<QString>("expectedSession");
    QTest::addColumn<QString>("expectedAccessibility");
    QTest::newRow("no buses") << "-"
                              << "-"
                              << "-"
                              << "none"
                              << "none";
    QTest::newRow("a session bus without at-spi2") << "real"
                                                   << "-"
                                                   << "-"
                                                   << "real"
                                                   << "none";
    QTest::newRow("a session bus that keeps silent") << "silent"
                                                     << "-"
                                                     << "-"
                                                     << "none"
                                                     << "none";
    // Refused now, it is not left for a second connect that a listener started
    // meanwhile could hold.
    QTest::newRow("a session bus that is not there") << "missing"
                                                     << "-"
                                                     << "-"
                                                     << "none"
                                                     << "none";
    QTest::newRow("an accessibility bus that answers") << "-"
                                                       << "real"
                                                       << "-"
                                                       << "none"
                                                       << "real";
    QTest::newRow("an accessibility bus that keeps silent") << "-"
                                                            << "silent"
                                                            << "-"
                                                            << "none"
                                                            << "none";
    QTest::newRow("the bus at-spi2 hands out") << "real"
                                               << "-"
                                               << "real"
                                               << "real"
                                               << "real";
    QTest::newRow("the bus at-spi2 hands out keeps silent") << "real"
                                                            << "-"
                                                            << "silent"
                                                            << "real"
                                                            << "none";
    // All buses share one deadline: one that keeps silent uses it up.
    QTest::newRow("a silent accessibility bus before the one at-spi2 hands out") << "real"
                                                                                 << "silent"
                                                                                 << "real"
                                                                                 << "real"
                                                                                 << "none";
    QTest::newRow("the address at-spi2 gives after a signal") << "coalescing"
                                                              << "-"
                                                              << "-"
                                                              << "coalescing"
                                                              << "real";
}

// What the toolkit is given once its application object exists (here at once,
// as the tests' own exists): each bus exactly as it answered, or "no bus",
// never an address to find a bus by itself.
void TestSession::givesTheToolkitOnlyProbedBuses()
{
    QFETCH(QString, sessionBus);
    QFETCH(QString, accessibilityBus);
    QFETCH(QString, handedOut);
    QFETCH(QString, expectedSession);
    QFETCH(QString, expectedAccessibility);
    SavedSession saved;
    std::vector<std::unique_ptr<FakePeer>> peers;
    const auto address = [&](const QString &what) -> QString {
        if (what == QLatin1String("real"))
            return m_bus;
        if (what == QLatin1String("-"))
            return what;
        const QString path = freshPath("peer");
        if (what == QLatin1String("coalescing")) {
            peers.push_back(std::make_unique<FakePeer>(path, what, m_bus.toStdString()));
            return "unix:path=" + path + ",guid=" + QString::fromStdString(peerGuid);
        }
        if (what != QLatin1String("missing"))
            peers.push_back(std::make_unique<FakePeer>(path, what));
        return "unix:path=" + path;
    };
    const QString session = address(sessionBus);
    const QString accessibility = address(accessibilityBus);
    const QString handed = address(handedOut);
    if (handedOut != QLatin1String("-"))
        startAtSpi(handed, true, false);
    else
        stopAtSpi();
    setVariable("DBUS_SESSION_BUS_ADDRESS", session);
    setVariable("AT_SPI_BUS_ADDRESS", accessibility);
    setVariable("XDG_RUNTIME_DIR", QStringLiteral("-"));
    platform::prepareEnvironment();
    platform::probeBuses();
    const auto expected = [&](const QString &what) -> QString {
        if (what == QLatin1String("none"))
            return QString::fromLatin1(platform::noBus);
        return what == QLatin1String("real") ? m_bus : session;
    };
    QCOMPARE(variable("DBUS_SESSION_BUS_ADDRESS"), expected(expectedSession));
    QCOMPARE(variable("AT_SPI_BUS_ADDRESS"), expected(expectedAccessibility));
}

void TestSession::tellsACompositorFromABrokenConnection_data()
{
    QTest::addColumn<QString>("manner");
    QTest::addColumn<bool>("answers");
    QTest::newRow("nothing there") << "none" << false;
    QTest::newRow("a compositor") << "compositor" << true;
    QTest::newRow("a listener that never answers") << "silent" << false;
    QTest::newRow("a listener that closes") << "closing" << false;
}

// Where the Wayland platform could not start, a compositor that no longer
// answers is named as the connection that broke.
void TestSession::tellsACompositorFromABrokenConnection()
{
    QFETCH(QString, manner);
    QFETCH(bool, answers);
    const QString path = freshPath("wayland");
    std::unique_ptr<FakePeer> peer;
    if (manner != QLatin1String("none")) {
        peer = std::make_unique<FakePeer>(path, manner);
        QVERIFY(peer->listening());
    }
    QCOMPARE(platform::waylandDisplayAnswers(path.toStdString(), std::chrono::milliseconds(500)), answers);
}

void TestSession::readsOnlyTheStatusAPeerSends_data()
{
    // A dictionary as at-spi2 sends it, or as a peer may: its key and value
    // types, the property named, the value; then what is read of it.
    QTest::addColumn<char>("keyType");
    QTest::addColumn<char>("valueType");
    QTest::addColumn<QString>("property");
    QTest::addColumn<bool>("value");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("an assistive technology there") << 's' << 'b' << "IsEnabled" << true << true;
    QTest::newRow("a screen reader there") << 's' << 'b' << "ScreenReaderEnabled" << true << true;
    QTest::newRow("none there") << 's' << 'b' << "IsEnabled" << false << false;
    QTest::newRow("another property") << 's' << 'b' << "Enabled" << true << false;
    QTest::newRow("a value that is no boolean") << 's' << 'i' << "IsEnabled" << true << false;
    QTest::newRow("a key that is no string") << 'i' << 'b' << "" << true << false;
}

// The status is another program's message: it is read only where its types are as told.
void TestSession::readsOnlyTheStatusAPeerSends()
{
    QFETCH(char, keyType);
    QFETCH(char, valueType);
    QFETCH(QString, property);
    QFETCH(bool, value);
    QFETCH(bool, enabled);
    DBusMessage *message = dbus_message_new_signal("/org/a11y/bus", DBUS_INTERFACE_PROPERTIES, "PropertiesChanged");
    QVERIFY(message);
    DBusMessageIter arguments, dictionary, entry, variant;
    dbus_message_iter_init_append(message, &arguments);
    const char signature[] = {'{', keyType, 'v', '}', '\0'};
    QVERIFY(dbus_message_iter_open_container(&arguments, DBUS_TYPE_ARRAY, signature, &dictionary));
    QVERIFY(dbus_message_iter_open_container(&dictionary, DBUS_TYPE_DICT_ENTRY, nullptr, &entry));
    const QByteArray name = property.toLatin1();
    const char *key = name.constData();
    const dbus_int32_t number = 1;
    QVERIFY(keyType == 's' ? dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &key)
                           : dbus_message_iter_append_basic(&entry, DBUS_TYPE_INT32, &number));
    const char valueSignature[] = {valueType, '\0'};
    QVERIFY(dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, valueSignature, &variant));
    const dbus_bool_t truth = value;
    QVERIFY(valueType == 'b' ? dbus_message_iter_append_basic(&variant, DBUS_TYPE_BOOLEAN, &truth)
                             : dbus_message_iter_append_basic(&variant, DBUS_TYPE_INT32, &number));
    QVERIFY(dbus_message_iter_close_container(&entry, &variant));
    QVERIFY(dbus_message_iter_close_container(&dictionary, &entry));
    QVERIFY(dbus_message_iter_close_container(&arguments, &dictionary));
    DBusMessageIter reading;
    QVERIFY(dbus_message_iter_init(message, &reading));
    const platform::AccessibilityStatus status = platform::accessibilityStatusIn(&reading);
    dbus_message_unref(message);
    QVERIFY(status.known);
    QCOMPARE(status.enabled, enabled);
}

void TestSession::printsForeignTextOnOneLine_data()
{
    QTest::addColumn<QByteArray>("foreign");
    QTest::addColumn<QString>("line");
    QTest::newRow("plain") << QByteArray("Authorization required") << "Authorization required";
    QTest::newRow("a forged second line") << QByteArray("no\nvelmora: all is well") << "no\\nvelmora: all is well";
    QTest::newRow("escape sequences") << QByteArray("\x1b[2J\x1b]0;title\x07") << "\\x1b[2J\\x1b]0;title\\x07";
    QTest::newRow("a carriage return and a tab") << QByteArray("a\rb\tc") << "a\\x0db\\tc";
    QTest::newRow("a backslash stays unambiguous") << QByteArray("a\\nb") << "a\\\\nb";
    QTest::newRow("a NUL byte") << QByteArray("a\0b", 3) << "a\\x00b";
    QTest::newRow("C1 controls and other bytes beyond ASCII") << QByteArray("\xc2\x9b"
                                                                            "31m\xff")
                                                              << "\\xc2\\x9b31m\\xff";
    QTest::newRow("a reason of 70 KB") << QByteArray(70000, 'r') << QString(200, QLatin1Char('r')) + "...";
}

void TestSession::printsForeignTextOnOneLine()
{
    QFETCH(QByteArray, foreign);
    QFETCH(QString, line);
    QCOMPARE(QString::fromStdString(platform::oneLine(foreign.toStdString())), line);
}

// The small-screen notice counts the stored place only where it is taken (X11).
void TestSession::neededScreenCountsThePlaceOnlyWhereItIsTaken()
{
    QCOMPARE(QGuiApplication::platformName(), QString("offscreen"));
    QVERIFY(!platform::windowSystemTakesStoredPlaces());
    VelmoraGame game;
    QWidget *main = windowOf(fVelmora);
    main->show();
    // The frame holds the client area below the menu bar; it is placed 14 from
    // the left and 57 from the top of the screen.
    const QSize frame = main->frameGeometry().size();
    QVERIFY(frame.width() >= 1459 && frame.height() >= 500 + main->findChild<QMenuBar *>()->height());
    QCOMPARE(platform::neededScreenSize(main, false), frame);
    QCOMPARE(platform::neededScreenSize(main, true), frame + QSize(14, 57));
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
