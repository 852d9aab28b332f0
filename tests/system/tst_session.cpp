// What the program takes from its session, decided before the toolkit starts,
// and the name boxes' length limit.
#include "testmain.h"
#include "ui/busprobe.h"
#include "ui/edit.h"
#include "ui/session.h"
#include "velmoragame.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTemporaryDir>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <thread>

namespace {

// The session variables prepareSession() reads or sets.
const char *const sessionVariables[] = {
    "DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "XDG_RUNTIME_DIR",      "TMPDIR", "QT_QPA_GENERIC_PLUGINS",
    "SESSION_MANAGER",          "WAYLAND_DISPLAY",    "QT_QPA_PLATFORMTHEME", "SNAP",   "QT_NO_XDG_DESKTOP_PORTAL"};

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

// A listening socket at the path that takes one connection and treats it as
// told: "silent" says nothing, "closing" closes it, "rejecting" refuses the
// authentication, "answering" is a bus that authenticates and answers Hello,
// "compositor" a Wayland compositor that answers a sync request, "flooding"
// one that talks without end.
class FakeBus
{
public:
    FakeBus(const QString &path, const QString &manner)
        : m_manner(manner.toStdString()), m_path(QFile::encodeName(path).toStdString())
    {
        const QByteArray name = QFile::encodeName(path);
        m_listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        qstrncpy(address.sun_path, name.constData(), sizeof address.sun_path);
        m_listening = m_listener >= 0 && ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0
                      && ::listen(m_listener, 4) == 0;
        if (m_listening)
            m_thread = std::thread([this] { serve(); });
    }
    ~FakeBus()
    {
        if (m_thread.joinable())
            m_thread.join();
        if (m_peer >= 0)
            ::close(m_peer);
        if (m_listener >= 0)
            ::close(m_listener);
    }
    FakeBus(const FakeBus &) = delete;
    FakeBus &operator=(const FakeBus &) = delete;
    bool listening() const { return m_listening; }
    // Whether the probe hung up on the peer before the peer gave up.
    bool cutOff()
    {
        if (m_thread.joinable())
            m_thread.join();
        return m_cutOff;
    }

private:
    // Waits for the probe's bytes until `text` has come, or the probe has gone.
    bool readUntil(std::string &seen, const std::string &text, std::size_t after = 0) const
    {
        char buffer[256];
        while (seen.find(text) == std::string::npos || seen.size() < seen.find(text) + text.size() + after) {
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

    void serve()
    {
        // Never waits longer than the probe could: a probe that never came is a failed row, not a hung test.
        pollfd item{m_listener, POLLIN, 0};
        if (::poll(&item, 1, 5000) <= 0)
            return;
        m_peer = ::accept(m_listener, nullptr, nullptr);
        if (m_peer < 0 || m_manner == "silent")
            return;
        std::string seen;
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
        if (m_manner == "closing" || !readUntil(seen, "\r\n")) {
            ::close(m_peer);
            m_peer = -1;
            return;
        }
        const std::string verdict =
            m_manner == "rejecting" ? "REJECTED EXTERNAL\r\n" : "OK 0123456789abcdef0123456789abcdef\r\n";
        ::send(m_peer, verdict.data(), verdict.size(), MSG_NOSIGNAL);
        // After BEGIN, at least the fixed part of the Hello call's header.
        const bool bus = m_manner == "answering" || m_manner == "accessibility";
        if (!bus || !readUntil(seen, "BEGIN\r\n", 16))
            return;
        const std::string hello = reply(1, nullptr);
        ::send(m_peer, hello.data(), hello.size(), MSG_NOSIGNAL);
        // at-spi2's launcher on the session bus tells where its bus is.
        if (m_manner != "accessibility" || !readUntil(seen, "GetAddress"))
            return;
        const std::string address = "unix:path=" + m_path + "-accessibility";
        const std::string answer = reply(2, &address);
        ::send(m_peer, answer.data(), answer.size(), MSG_NOSIGNAL);
    }

    // A bus's method return, little-endian, to the given call, with one string or none.
    static std::string reply(std::uint32_t replySerial, const std::string *text)
    {
        auto word = [](std::string &to, std::uint32_t value) {
            for (int i = 0; i < 4; ++i)
                to += char((value >> (8 * i)) & 0xFF);
        };
        std::string fields = {'\5', '\1', 'u', '\0'};
        word(fields, replySerial);
        std::string body;
        if (text) {
            fields += std::string{'\10', '\1', 'g', '\0', '\1', 's', '\0'};
            word(body, std::uint32_t(text->size()));
            body += *text;
            body += '\0';
        }
        std::string message = {'l', '\2', '\0', '\1'};
        word(message, std::uint32_t(body.size()));
        word(message, 100 + replySerial);
        word(message, std::uint32_t(fields.size()));
        message += fields;
        while (message.size() % 8)
            message += '\0';
        return message + body;
    }

    std::string m_manner;
    std::string m_path;
    int m_listener = -1;
    int m_peer = -1;
    bool m_listening = false;
    bool m_cutOff = false;
    std::thread m_thread;
};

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
    void namesTheCompositorsSocketOutright_data();
    void namesTheCompositorsSocketOutright();
    void takesOnlyBusesThatAnswer_data();
    void takesOnlyBusesThatAnswer();
    void tellsACompositorFromABrokenConnection_data();
    void tellsACompositorFromABrokenConnection();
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

void TestSession::namesTheCompositorsSocketOutright_data()
{
    QVERIFY(m_scratch.isValid());
    const QString own = m_scratch.filePath("wayland-own");
    const QString open = m_scratch.filePath("wayland-open");
    QVERIFY(QDir().mkpath(own) && QDir().mkpath(open));
    QVERIFY(::chmod(QFile::encodeName(own), 0700) == 0 && ::chmod(QFile::encodeName(open), 0755) == 0);
    QTest::addColumn<QString>("runtimeFolder");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("expectedRuntimeFolder");
    QTest::addColumn<QString>("expectedDisplay");
    const QString nowhere = QString::fromLatin1(session::noRuntimeFolder);
    QTest::newRow("the user's own folder") << own << "wayland-0" << own << "wayland-0";
    // sudo -E into an Xwayland session: the folder is another user's, the socket stays reachable.
    QTest::newRow("a folder open to others") << open << "wayland-0" << nowhere << open + "/wayland-0";
    QTest::newRow("a socket named outright") << open << "/run/wayland-1" << nowhere << "/run/wayland-1";
    QTest::newRow("no folder to find it in") << "-"
                                             << "wayland-0" << nowhere << "-";
    QTest::newRow("a relative folder") << "run"
                                       << "wayland-0" << nowhere << "-";
}

// With no usable runtime folder the toolkit is given none, so the compositor's
// socket, which libwayland looks for there, is named by its full path.
void TestSession::namesTheCompositorsSocketOutright()
{
    QFETCH(QString, runtimeFolder);
    QFETCH(QString, display);
    QFETCH(QString, expectedRuntimeFolder);
    QFETCH(QString, expectedDisplay);
    QMap<const char *, QString> saved;
    for (const char *name : sessionVariables)
        saved[name] = variable(name);
    setVariable("DBUS_SESSION_BUS_ADDRESS", QStringLiteral("-"));
    setVariable("AT_SPI_BUS_ADDRESS", QStringLiteral("-"));
    setVariable("XDG_RUNTIME_DIR", runtimeFolder);
    setVariable("WAYLAND_DISPLAY", display);
    session::prepareSession();
    const QString gotRuntime = variable("XDG_RUNTIME_DIR");
    const QString gotDisplay = variable("WAYLAND_DISPLAY");
    for (auto it = saved.cbegin(); it != saved.cend(); ++it)
        setVariable(it.key(), it.value());
    QCOMPARE(gotRuntime, expectedRuntimeFolder);
    QCOMPARE(gotDisplay, expectedDisplay);
}

void TestSession::takesOnlyBusesThatAnswer_data()
{
    QVERIFY(m_scratch.isValid());
    QTest::addColumn<QString>("manner");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("givesEntry");
    QTest::addColumn<bool>("givesAccessibilityBus");
    const int none = int(session::BusAnswer::None);
    const int answered = int(session::BusAnswer::Answered);
    const int silent = int(session::BusAnswer::Silent);
    QTest::newRow("nothing there") << "none"
                                   << "" << none << false << false;
    QTest::newRow("a bus that answers") << "answering"
                                        << "" << answered << true << false;
    QTest::newRow("a bus behind one that is not there") << "answering"
                                                        << "unix:path=/nonexistent/bus;" << answered << true << false;
    QTest::newRow("a listener that never answers") << "silent"
                                                   << "" << silent << true << false;
    QTest::newRow("a listener that closes") << "closing"
                                            << "" << silent << true << false;
    QTest::newRow("a listener that talks without end") << "flooding"
                                                       << "" << silent << true << false;
    QTest::newRow("a bus that refuses the user") << "rejecting"
                                                 << "" << silent << true << false;
    QTest::newRow("only entries that start a program") << "answering"
                                                       << "unixexec:path=/bin/sh;" << answered << true << false;
    QTest::newRow("at-spi2 on the session bus") << "accessibility"
                                                << "" << answered << true << true;
}

// As libdbus does, the first entry that takes the connection is the bus; it
// must then authenticate and answer Hello within the deadline.
void TestSession::takesOnlyBusesThatAnswer()
{
    QFETCH(QString, manner);
    QFETCH(QString, before);
    QFETCH(int, answer);
    QFETCH(bool, givesEntry);
    QFETCH(bool, givesAccessibilityBus);
    static int serial = 0;
    const QString path = m_scratch.filePath(QStringLiteral("bus-%1").arg(++serial));
    const QString entry = "unix:path=" + path;
    std::unique_ptr<FakeBus> bus;
    if (manner != QLatin1String("none")) {
        bus = std::make_unique<FakeBus>(path, manner);
        QVERIFY(bus->listening());
    }
    const session::BusProbe probe = session::probeBus((before + entry + ",guid=0123").toStdString(),
                                                      std::chrono::steady_clock::now() + std::chrono::milliseconds(500),
                                                      std::string(), session::AskForAccessibilityBus::Yes);
    QCOMPARE(int(probe.answer), answer);
    QCOMPARE(QString::fromStdString(probe.entry), givesEntry ? entry + ",guid=0123" : QString());
    QCOMPARE(QString::fromStdString(probe.accessibilityBus),
             givesAccessibilityBus ? "unix:path=" + path + "-accessibility" : QString());
    if (manner == QLatin1String("flooding"))
        QVERIFY2(bus->cutOff(), "the probe listened to a peer that never finished its answer");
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
    static int serial = 0;
    const QString path = m_scratch.filePath(QStringLiteral("wayland-%1").arg(++serial));
    std::unique_ptr<FakeBus> peer;
    if (manner != QLatin1String("none")) {
        peer = std::make_unique<FakeBus>(path, manner);
        QVERIFY(peer->listening());
    }
    QCOMPARE(session::waylandDisplayAnswers(path.toStdString(), std::chrono::milliseconds(500)), answers);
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
