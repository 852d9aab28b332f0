#include "platform/desktoplook.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPalette>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QStyle>
#include <QTimer>
#include <QVariant>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>

namespace platform {
namespace {

// Where a desktop's look comes from, as Qt itself tells the desktop.
enum class Desktop { None, Gtk, Kde };
Desktop desktop();
// The QFont Qt's GTK integration makes of a GTK font name ("Cantarell 11",
// "Sans Bold Italic 10"): the size cut to whole points.
QFont gtkFont(const std::string &name);
// Whether the GTK theme is a dark one, as Qt's GTK integration decides from
// its name, GTK_THEME and the dark preference.
bool gtkThemeIsDark(const std::string &theme, bool preferDark);
// Qt's own Fusion palette, light or dark.
QPalette fusionPalette(bool dark);

#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
#include "platform/gtkpalettes.inc"
#endif

// ---- What the desktop publishes.

// The settings manager's values (XSETTINGS): integers and strings by name.
using XSettings = std::map<QByteArray, QVariant>;

xcb_atom_t atom(xcb_connection_t *connection, const QByteArray &name)
{
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, std::uint16_t(name.size()), name.constData()), nullptr);
    const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return found;
}

// The _XSETTINGS_SETTINGS property of the owner of _XSETTINGS_S<screen>,
// read on the connection Qt has. It is another client's data: every field is
// read only where the property holds it.
XSettings readXSettings()
{
    XSettings settings;
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return settings;
    int screen = 0;
    char *host = nullptr;
    int display = 0;
    if (xcb_parse_display(nullptr, &host, &display, &screen))
        std::free(host);
    const xcb_atom_t selection = atom(connection, "_XSETTINGS_S" + QByteArray::number(screen));
    const xcb_atom_t property = atom(connection, "_XSETTINGS_SETTINGS");
    if (selection == XCB_ATOM_NONE || property == XCB_ATOM_NONE)
        return settings;
    xcb_get_selection_owner_reply_t *owner =
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr);
    const xcb_window_t window = owner ? owner->owner : xcb_window_t(XCB_WINDOW_NONE);
    std::free(owner);
    if (window == XCB_WINDOW_NONE)
        return settings;
    // A desktop publishes a few kB; more than 256 kB is no desktop's.
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, property, 0, 65536), nullptr);
    QByteArray data;
    if (reply && reply->format == 8)
        data =
            QByteArray(static_cast<const char *>(xcb_get_property_value(reply)), xcb_get_property_value_length(reply));
    std::free(reply);

    const auto size = std::size_t(data.size());
    const auto *bytes = reinterpret_cast<const unsigned char *>(data.constData());
    if (size < 12)
        return settings;
    const bool big = bytes[0] == 1; // MSBFirst
    const auto card16 = [&](std::size_t at) {
        return big ? std::uint32_t(bytes[at] << 8 | bytes[at + 1]) : std::uint32_t(bytes[at + 1] << 8 | bytes[at]);
    };
    const auto card32 = [&](std::size_t at) {
        return big ? std::uint32_t(bytes[at]) << 24 | std::uint32_t(bytes[at + 1]) << 16
                         | std::uint32_t(bytes[at + 2]) << 8 | bytes[at + 3]
                   : std::uint32_t(bytes[at + 3]) << 24 | std::uint32_t(bytes[at + 2]) << 16
                         | std::uint32_t(bytes[at + 1]) << 8 | bytes[at];
    };
    const auto padded = [](std::size_t n) { return (n + 3) & ~std::size_t(3); };
    const std::uint32_t count = card32(8);
    std::size_t at = 12;
    for (std::uint32_t i = 0; i < count && at + 4 <= size; ++i) {
        const unsigned type = bytes[at];
        const std::size_t nameLength = card16(at + 2);
        const std::size_t value = at + 4 + padded(nameLength) + 4; // the name, then its serial
        if (value > size)
            break;
        const QByteArray name(data.constData() + at + 4, int(nameLength));
        if (type == 0 && value + 4 <= size) { // an integer
            settings[name] = int(std::int32_t(card32(value)));
            at = value + 4;
        } else if (type == 1 && value + 4 <= size && card32(value) <= size - value - 4) { // a string
            const std::size_t length = card32(value);
            settings[name] = QByteArray(data.constData() + value + 4, int(length));
            at = value + 4 + padded(length);
        } else if (type == 2 && value + 8 <= size) { // a colour, which no value here is
            at = value + 8;
        } else {
            break;
        }
    }
    return settings;
}

// GTK's settings.ini, as GTK reads it when no settings manager runs.
QString gtkIniSetting(const QString &key)
{
    QStringList folders = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    folders << QStringLiteral("/etc");
    for (const QString &folder : folders) {
        const QString path = folder + QStringLiteral("/gtk-3.0/settings.ini");
        if (!QFileInfo(path).isReadable())
            continue;
        const QVariant value = QSettings(path, QSettings::IniFormat).value(QStringLiteral("Settings/") + key);
        if (value.isValid())
            return value.toStringList().join(QLatin1Char(','));
    }
    return {};
}

// kdeglobals as Qt's own KDE theme reads it: the first file of the config
// folders that has the key.
class KdeGlobals
{
public:
    KdeGlobals()
    {
        for (const QString &folder : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation)) {
            const QString path = folder + QStringLiteral("/kdeglobals");
            if (QFileInfo(path).isReadable())
                m_files.push_back(std::make_unique<QSettings>(path, QSettings::IniFormat));
        }
    }
    QVariant value(const QString &key) const
    {
        for (const auto &file : m_files) {
            QVariant found = file->value(key);
            if (found.isValid())
                return found;
        }
        return {};
    }

private:
    std::vector<std::unique_ptr<QSettings>> m_files;
};

// ---- The look, as Qt's own integration of the desktop gives it.

struct Look {
    QFont menuFont;
    QFont messageBoxFont;
    QFont buttonFont;
    std::optional<QPalette> menuPalette;
    std::optional<QPalette> messageBoxPalette;
    std::optional<QPalette> labelPalette;
    std::optional<QPalette> buttonPalette;
    QString iconTheme;
};

#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
// A palette as the measured tables give it, over the application's, so that a
// role the table lacks keeps the application's colour.
QPalette paletteFromTable(const char *table)
{
    QPalette palette = QApplication::palette();
    const QPalette::ColorGroup groups[] = {QPalette::Active, QPalette::Inactive, QPalette::Disabled};
    const QList<QByteArray> groupTexts = QByteArray(table).split(';');
    for (int g = 0; g < 3 && g < groupTexts.size(); ++g) {
        int role = 0;
        for (const QByteArray &hex : groupTexts[g].split(',')) {
            if (role == QPalette::NoRole)
                ++role;
            if (role >= QPalette::NColorRoles)
                break;
            palette.setColor(groups[g], QPalette::ColorRole(role++), QColor::fromRgba(hex.toUInt(nullptr, 16)));
        }
    }
    return palette;
}
#endif

// Every role counts as set: a widget given it inherits nothing of its parent's.
QPalette whole(QPalette palette)
{
    palette.setResolveMask(~QPalette::ResolveMask(0));
    return palette;
}

std::optional<Look> gtkLook()
{
    const XSettings xsettings = readXSettings();
    const auto setting = [&xsettings](const char *published, const char *iniKey, const char *fallback) {
        const auto found = xsettings.find(published);
        if (found != xsettings.end())
            return QString::fromUtf8(found->second.toByteArray());
        const QString ini = gtkIniSetting(QLatin1String(iniKey));
        return ini.isEmpty() ? QString::fromLatin1(fallback) : ini;
    };
    const QString fontName = setting("Gtk/FontName", "gtk-font-name", "Sans 10");
    const QString theme = setting("Net/ThemeName", "gtk-theme-name", "Adwaita");
    const auto prefer = xsettings.find("Gtk/ApplicationPreferDarkTheme");
    const QString preferIni = gtkIniSetting(QStringLiteral("gtk-application-prefer-dark-theme"));
    const bool preferDark = prefer != xsettings.end()
                                ? prefer->second.toInt() != 0
                                : preferIni == QLatin1String("true") || preferIni == QLatin1String("1");
    Look look;
    look.menuFont = look.messageBoxFont = look.buttonFont = gtkFont(fontName.toStdString());
    look.iconTheme = setting("Net/IconThemeName", "gtk-icon-theme-name", "Adwaita");
    const bool dark = gtkThemeIsDark(theme.toStdString(), preferDark);
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
    // Qt 6.4's GTK integration has no colours of its own: a dark theme gives
    // Qt's dark palette, a light one leaves the application's.
    if (dark)
        look.menuPalette = look.messageBoxPalette = look.labelPalette = look.buttonPalette = fusionPalette(true);
#else
    // From Qt 6.5 on the colours come from GTK's own drawing of its theme:
    // those of GTK's own Adwaita are known; a theme with its own style sheet
    // (MATE's Menta, say) only GTK can tell, and is given Adwaita's.
    look.menuPalette = paletteFromTable(dark ? adwaitaDarkMenu : adwaitaMenu);
    look.messageBoxPalette = paletteFromTable(dark ? adwaitaDarkApplication : adwaitaApplication);
    look.labelPalette = paletteFromTable(dark ? adwaitaDarkLabel : adwaitaLabel);
    look.buttonPalette = paletteFromTable(dark ? adwaitaDarkButton : adwaitaButton);
#endif
    return look;
}

std::optional<QFont> kdeFont(const QVariant &value)
{
    if (!value.isValid())
        return std::nullopt;
    // A comma-separated value comes out of QSettings as a list.
    const QString description =
        value.userType() == QMetaType::QStringList ? value.toStringList().join(QLatin1Char(',')) : value.toString();
    QFont font(description.section(QLatin1Char(','), 0, 0));
    if (description.isEmpty() || !font.fromString(description))
        return std::nullopt;
    return font;
}

bool kdeColor(QPalette &palette, QPalette::ColorRole role, const QVariant &value)
{
    const QStringList rgb = value.toStringList();
    if (rgb.size() != 3)
        return false;
    palette.setBrush(role, QColor(rgb.at(0).toInt(), rgb.at(1).toInt(), rgb.at(2).toInt()));
    return true;
}

// The palette Qt's own KDE theme makes of kdeglobals' colours.
QPalette kdeSystemPalette(const KdeGlobals &kde)
{
    QPalette palette(Qt::black);
    palette.setResolveMask(0);
    if (!kdeColor(palette, QPalette::Button, kde.value(QStringLiteral("Colors:Button/BackgroundNormal"))))
        return QPalette(QColor(223, 220, 217), QColor(214, 210, 208));
    const std::pair<QPalette::ColorRole, const char *> roles[] = {
        {QPalette::Window, "Colors:Window/BackgroundNormal"},
        {QPalette::Text, "Colors:View/ForegroundNormal"},
        {QPalette::WindowText, "Colors:Window/ForegroundNormal"},
        {QPalette::Base, "Colors:View/BackgroundNormal"},
        {QPalette::Highlight, "Colors:Selection/BackgroundNormal"},
        {QPalette::HighlightedText, "Colors:Selection/ForegroundNormal"},
        {QPalette::AlternateBase, "Colors:View/BackgroundAlternate"},
        {QPalette::ButtonText, "Colors:Button/ForegroundNormal"},
        {QPalette::Link, "Colors:View/ForegroundLink"},
        {QPalette::LinkVisited, "Colors:View/ForegroundVisited"},
        {QPalette::ToolTipBase, "Colors:Tooltip/BackgroundNormal"},
        {QPalette::ToolTipText, "Colors:Tooltip/ForegroundNormal"},
#if QT_VERSION >= QT_VERSION_CHECK(6, 9, 0)
        {QPalette::PlaceholderText, "Colors:View/ForegroundInactive"},
#endif
    };
    for (const auto &[role, key] : roles)
        kdeColor(palette, role, kde.value(QLatin1String(key)));
    const QColor button = palette.color(QPalette::Button);
    const bool lightButton = button.value() > 128;
    const QBrush dark(button.darker(lightButton ? 200 : 50));
    const QBrush dark150(button.darker(lightButton ? 150 : 75));
    const QBrush light150(button.lighter(lightButton ? 150 : 75));
    const QBrush light(button.lighter(lightButton ? 200 : 50));
    palette.setBrush(QPalette::Disabled, QPalette::WindowText, dark);
    palette.setBrush(QPalette::Disabled, QPalette::ButtonText, dark);
    palette.setBrush(QPalette::Disabled, QPalette::Button, button);
    palette.setBrush(QPalette::Disabled, QPalette::Text, dark);
    palette.setBrush(QPalette::Disabled, QPalette::BrightText, QBrush(Qt::white));
    palette.setBrush(QPalette::Disabled, QPalette::Base, button);
    palette.setBrush(QPalette::Disabled, QPalette::Window, button);
    palette.setBrush(QPalette::Disabled, QPalette::Highlight, dark150);
    palette.setBrush(QPalette::Disabled, QPalette::HighlightedText, light150);
    palette.setBrush(QPalette::Light, light);
    palette.setBrush(QPalette::Midlight, light150);
    palette.setBrush(QPalette::Mid, dark150);
    palette.setBrush(QPalette::Dark, dark);
    return palette;
}

std::optional<Look> kdeLook()
{
    const KdeGlobals kde;
    Look look;
    const QFont general = kdeFont(kde.value(QStringLiteral("font"))).value_or(QFont(QStringLiteral("Sans Serif"), 9));
    look.menuFont = kdeFont(kde.value(QStringLiteral("menuFont"))).value_or(general);
    look.messageBoxFont = look.buttonFont = general;
    look.iconTheme = kde.value(QStringLiteral("Icons/Theme")).toString();
    if (look.iconTheme.isEmpty())
        look.iconTheme = QStringLiteral("breeze");
    const QPalette raw = kdeSystemPalette(kde);
    // The application palette of a plain program: the theme's, its other roles
    // from Fusion's, which from Qt 6.5 on is dark for a dark scheme (by its
    // name, else by text against base).
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    // [General] is the file's root group, as QSettings reads it.
    const QString scheme = kde.value(QStringLiteral("ColorScheme")).toString();
    bool dark = raw.color(QPalette::Text).lightness() > raw.color(QPalette::Base).lightness();
    if (scheme.contains(QLatin1String("light"), Qt::CaseInsensitive))
        dark = false;
    else if (scheme.contains(QLatin1String("dark"), Qt::CaseInsensitive))
        dark = true;
    QPalette application = raw.resolve(fusionPalette(dark));
#else
    QPalette application = raw.resolve(fusionPalette(false));
#endif
    application.setResolveMask(0);
    QApplication::style()->polish(application);
#if QT_VERSION >= QT_VERSION_CHECK(6, 9, 0)
    // From Qt 6.9 on the theme hands its own palette out for every class.
    look.menuPalette = look.labelPalette = look.buttonPalette = raw;
#else
    look.menuPalette = look.labelPalette = look.buttonPalette = application;
#endif
    look.messageBoxPalette = application;
    return look;
}

// A plain session's font and palette (Qt's generic theme), every role set, so
// that none is taken from the theme beneath.
QFont plainSessionFont() { return QFont(QStringLiteral("Sans Serif"), 9); }
QPalette plainSessionPalette()
{
    QPalette palette = fusionPalette(false);
    palette.setResolveMask(~QPalette::ResolveMask(0));
    return palette;
}

// Under a theme the player named (qt6ct), its own look for the menus and boxes,
// taken over what was taken before where the theme has not changed it since;
// the application's font and palette go back to a plain session's, which the
// stored windows are made in.
Look playersThemeLook(Look look = Look())
{
    if (QApplication::font() != plainSessionFont()) {
        look.menuFont = QApplication::font("QMenu");
        look.messageBoxFont = QApplication::font("QMessageBox");
        look.buttonFont = QApplication::font("QPushButton");
        QApplication::setFont(plainSessionFont());
    }
    if (QApplication::palette() != plainSessionPalette()) {
        look.menuPalette = QApplication::palette("QMenu");
        look.messageBoxPalette = QApplication::palette("QMessageBox");
        look.labelPalette = QApplication::palette("QLabel");
        look.buttonPalette = QApplication::palette("QPushButton");
        QApplication::setPalette(plainSessionPalette());
    }
    return look;
}

// ---- Given to the toolkit.

// Under a screen factor the player set (QT_SCREEN_SCALE_FACTORS), Qt lowers
// the density that point sizes are measured by instead of scaling them:
// there a font in points is turned into the pixels it has without the factor,
// so that the menus and boxes grow with the window.
QFont scaledWithTheWindow(QFont font)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const double global =
        qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble() : 1.0;
    if (!screen || font.pointSizeF() <= 0 || global <= 0)
        return font;
    const double screenFactor = screen->devicePixelRatio() / global;
    if (qFuzzyCompare(screenFactor, 1.0))
        return font;
    const double pixels = font.pointSizeF() * screen->logicalDotsPerInchY() * screenFactor / 72.0;
    if (pixels >= 1 && pixels <= 10000)
        font.setPixelSize(qRound(pixels));
    return font;
}

// Icons from the desktop's theme only where Qt reads them without a plug-in:
// an icon engine (SVG's) would be loaded for a theme's scalable icons.
bool iconEnginesInstalled()
{
    for (const QString &folder : QCoreApplication::libraryPaths())
        if (!QDir(folder + QStringLiteral("/iconengines")).entryList({QStringLiteral("*.so")}, QDir::Files).isEmpty())
            return true;
    return false;
}

const char *iconName(QMessageBox::Icon icon)
{
    switch (icon) {
    case QMessageBox::Information: return "dialog-information";
    case QMessageBox::Warning: return "dialog-warning";
    case QMessageBox::Critical: return "dialog-error";
    case QMessageBox::Question: return "dialog-question";
    case QMessageBox::NoIcon: break;
    }
    return nullptr;
}

// A widget that shows the application's default font: no font is set on it
// nor on any widget it lies in (a stored window's font is set on the window).
bool showsDefaultFont(const QWidget *widget)
{
    for (; widget; widget = widget->parentWidget())
        if (widget->testAttribute(Qt::WA_SetFont))
            return false;
    return true;
}

// Gives each message box and default-font button the look as it is first shown.
class LookGiver final : public QObject
{
public:
    explicit LookGiver(bool themeIcons) : QObject(QCoreApplication::instance()), m_themeIcons(themeIcons)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    void setLook(const Look &look) { m_look = look; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        if (auto *box = qobject_cast<QMessageBox *>(watched))
            giveMessageBox(box);
        else if (auto *button = qobject_cast<QAbstractButton *>(watched))
            giveButton(button);
        return false;
    }

private:
    void giveButton(QAbstractButton *button, bool inMessageBox = false) const
    {
        if (button->property(kGiven).toBool() || (!inMessageBox && !showsDefaultFont(button)))
            return;
        button->setProperty(kGiven, true);
        button->setFont(m_look.buttonFont);
        if (m_look.buttonPalette)
            button->setPalette(whole(*m_look.buttonPalette));
    }

    void giveMessageBox(QMessageBox *box) const
    {
        if (m_look.labelPalette)
            for (QLabel *label : box->findChildren<QLabel *>())
                label->setPalette(whole(*m_look.labelPalette));
        // Its buttons are the desktop's push buttons, whatever font the box gives them.
        for (QAbstractButton *button : box->findChildren<QAbstractButton *>())
            giveButton(button, true);
        const char *name = m_themeIcons ? iconName(box->icon()) : nullptr;
        const QIcon icon = name ? QIcon::fromTheme(QLatin1String(name)) : QIcon();
        // The pixmap goes to the box's own icon label, so that the box keeps its kind.
        auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgboxex_icon_label"));
        if (icon.isNull() || !label)
            return;
        const int side = box->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, box);
        const QPixmap pixmap = icon.pixmap(QSize(side, side), box->devicePixelRatio());
        if (!pixmap.isNull())
            label->setPixmap(pixmap);
    }

    static constexpr const char *kGiven = "velmoraDesktopLook";
    Look m_look;
    bool m_themeIcons;
};

// Sets the look for its classes; what is given per widget is returned, at the window's scale.
Look applyLook(Look look)
{
    look.menuFont = scaledWithTheWindow(look.menuFont);
    look.messageBoxFont = scaledWithTheWindow(look.messageBoxFont);
    look.buttonFont = scaledWithTheWindow(look.buttonFont);
    QApplication::setFont(look.menuFont, "QMenu");
    QApplication::setFont(look.menuFont, "QMenuBar");
    QApplication::setFont(look.messageBoxFont, "QMessageBox");
    if (look.menuPalette) {
        QApplication::setPalette(*look.menuPalette, "QMenu");
        QApplication::setPalette(*look.menuPalette, "QMenuBar");
    }
    if (look.messageBoxPalette)
        QApplication::setPalette(*look.messageBoxPalette, "QMessageBox");
    return look;
}

Desktop desktop()
{
    // As Qt tells the desktop for its themes.
    QByteArray current = qgetenv("XDG_CURRENT_DESKTOP").toUpper();
    if (current.isEmpty()) {
        const QByteArray session = qgetenv("DESKTOP_SESSION");
        const QByteArray name = session.mid(session.lastIndexOf('/') + 1);
        if (!qEnvironmentVariableIsEmpty("KDE_FULL_SESSION") || name == "kde")
            current = "KDE";
        else if (!qEnvironmentVariableIsEmpty("GNOME_DESKTOP_SESSION_ID") || name == "gnome")
            current = "GNOME";
        else if (name == "xfce")
            current = "XFCE";
    }
    // Qt's KDE theme is named for the whole value "KDE", and made from Plasma 4 on.
    if (current == "KDE")
        return qEnvironmentVariableIntValue("KDE_SESSION_VERSION") >= 4 ? Desktop::Kde : Desktop::None;
    static const QList<QByteArray> gtkDesktops = {"GNOME", "X-CINNAMON", "UNITY", "MATE", "XFCE", "LXDE", "PANTHEON"};
    for (const QByteArray &name : current.split(':'))
        if (gtkDesktops.contains(name))
            return Desktop::Gtk;
    return Desktop::None;
}

QFont gtkFont(const std::string &name)
{
    const QString text = QString::fromStdString(name);
    const qsizetype split = text.lastIndexOf(QLatin1Char(' '));
    // Another client's text: a size no font has is no size.
    const float size = split < 0 ? 0 : text.mid(split + 1).toFloat();
    const int points = size >= 1 && size <= 10000 ? int(size) : 0;
    QString family = split < 0 ? text : text.left(split);
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
    // The rest of the name is the family.
    return points > 0 ? QFont(family, points) : QFont(family);
#else
    // Pango's reading of the name: style and weight words at its end.
    static const std::pair<const char *, QFont::Weight> weights[] = {{"Thin", QFont::Thin},
                                                                     {"Ultra-Light", QFont::ExtraLight},
                                                                     {"Light", QFont::Light},
                                                                     {"Medium", QFont::Medium},
                                                                     {"Semi-Bold", QFont::DemiBold},
                                                                     {"Bold", QFont::Bold},
                                                                     {"Ultra-Bold", QFont::ExtraBold},
                                                                     {"Heavy", QFont::Black}};
    QFont::Weight weight = QFont::Normal;
    QFont::Style style = QFont::StyleNormal;
    for (;;) {
        const qsizetype space = family.lastIndexOf(QLatin1Char(' '));
        const QString word = family.mid(space + 1);
        bool known = word.compare(QLatin1String("Regular"), Qt::CaseInsensitive) == 0
                     || word.compare(QLatin1String("Normal"), Qt::CaseInsensitive) == 0;
        for (const auto &[weightName, value] : weights)
            if (word.compare(QLatin1String(weightName), Qt::CaseInsensitive) == 0) {
                weight = value;
                known = true;
            }
        if (word.compare(QLatin1String("Italic"), Qt::CaseInsensitive) == 0) {
            style = QFont::StyleItalic;
            known = true;
        } else if (word.compare(QLatin1String("Oblique"), Qt::CaseInsensitive) == 0) {
            style = QFont::StyleOblique;
            known = true;
        }
        if (!known || space < 0)
            break;
        family = family.left(space);
    }
    if (family.endsWith(QLatin1Char(',')))
        family.chop(1);
    QFont font(family, 1, weight);
    if (points > 0)
        font.setPointSizeF(points);
    font.setStyle(style);
    return font;
#endif
}

bool gtkThemeIsDark(const std::string &theme, bool preferDark)
{
    const QString given = qEnvironmentVariable("GTK_THEME");
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
    // GTK_THEME, else the preference, else "-dark" or ":dark" in the name.
    const QRegularExpression darkName(QStringLiteral("[:-]dark"), QRegularExpression::CaseInsensitiveOption);
    if (!given.isEmpty())
        return darkName.match(given).hasMatch();
    return preferDark || darkName.match(QString::fromStdString(theme)).hasMatch();
#else
    // "dark" in the name (GTK_THEME's first), the preference, or GTK_THEME's ":dark" variant.
    const QString name = given.isEmpty() ? QString::fromStdString(theme) : given.section(QLatin1Char(':'), 0, 0);
    return name.contains(QLatin1String("dark"), Qt::CaseInsensitive) || preferDark
           || given.endsWith(QLatin1String(":dark"));
#endif
}

QPalette fusionPalette(bool dark)
{
    // Qt's own (qt_fusionPalette): what a theme without colours gives, light or dark.
    const QColor windowText = dark ? QColor(240, 240, 240) : QColor(Qt::black);
    const QColor background = dark ? QColor(50, 50, 50) : QColor(239, 239, 239);
    const QColor light = background.lighter(150);
    const QColor mid = background.darker(130);
    const QColor midLight = mid.lighter(110);
    const QColor base = dark ? background.darker(140) : QColor(Qt::white);
    const QColor darkColor = background.darker(150);
    const QColor darkDisabled = QColor(209, 209, 209).darker(110);
    const QColor text = dark ? windowText : QColor(Qt::black);
    const QColor highlight(48, 140, 198);
    const QColor highlightedText = dark ? windowText : QColor(Qt::white);
    const QColor disabledText = dark ? QColor(130, 130, 130) : QColor(190, 190, 190);
    const QColor shadow = darkColor.darker(135);
    QColor placeholder = text;
    placeholder.setAlpha(128);
    QPalette palette(windowText, background, light, darkColor, mid, text, base);
    palette.setBrush(QPalette::Midlight, midLight);
    palette.setBrush(QPalette::Button, background);
    palette.setBrush(QPalette::Shadow, shadow);
    palette.setBrush(QPalette::HighlightedText, highlightedText);
    palette.setBrush(QPalette::Disabled, QPalette::Text, disabledText);
    palette.setBrush(QPalette::Disabled, QPalette::WindowText, disabledText);
    palette.setBrush(QPalette::Disabled, QPalette::ButtonText, disabledText);
    palette.setBrush(QPalette::Disabled, QPalette::Base, background);
    palette.setBrush(QPalette::Disabled, QPalette::Dark, darkDisabled);
    palette.setBrush(QPalette::Disabled, QPalette::Shadow, shadow.lighter(150));
    palette.setBrush(QPalette::Active, QPalette::Highlight, highlight);
    palette.setBrush(QPalette::Inactive, QPalette::Highlight, highlight);
    palette.setBrush(QPalette::Disabled, QPalette::Highlight, QColor(145, 145, 145));
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    palette.setBrush(QPalette::Active, QPalette::Accent, highlight);
    palette.setBrush(QPalette::Inactive, QPalette::Accent, highlight);
    palette.setBrush(QPalette::Disabled, QPalette::Accent, QColor(145, 145, 145));
#endif
    palette.setBrush(QPalette::PlaceholderText, placeholder);
    if (dark)
        palette.setBrush(QPalette::Link, highlight);
    return palette;
}

} // namespace

void takeDesktopLook()
{
    std::optional<Look> found;
    // Desktop settings are on only where the player's own theme is taken (session.h).
    const bool playersTheme = QGuiApplication::desktopSettingsAware();
    if (playersTheme) {
        // qt6ct puts its font and palette on the whole application in a call
        // it queues as the application object is made: that call is made now,
        // so that the windows are made in the look that stays.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        found = playersThemeLook();
    } else {
        switch (desktop()) {
        case Desktop::Gtk: found = gtkLook(); break;
        case Desktop::Kde: found = kdeLook(); break;
        case Desktop::None: break;
        }
    }
    // No desktop's look: Qt's own, as it is, unless a screen factor asks it to grow.
    Look look = found.value_or(
        Look{QApplication::font("QMenu"), QApplication::font("QMessageBox"), QApplication::font(), {}, {}, {}, {}, {}});
    if (!found && scaledWithTheWindow(look.buttonFont) == look.buttonFont)
        return;
    const bool themeIcons = found && !look.iconTheme.isEmpty() && !iconEnginesInstalled();
    if (themeIcons)
        QIcon::setThemeName(look.iconTheme);
    auto *giver = new LookGiver(themeIcons);
    giver->setLook(applyLook(look));
    if (!playersTheme)
        return;
    // Should the theme put its own on the application again once the event
    // loop runs, they are taken for the menus and boxes again, and the
    // application's put back.
    QTimer::singleShot(0, giver, [giver, look] {
        if (QApplication::font() != plainSessionFont() || QApplication::palette() != plainSessionPalette())
            giver->setLook(applyLook(playersThemeLook(look)));
    });
}

} // namespace platform