#pragma once

// What a Qt Widgets program shows where nothing of its own is stored: the
// font and every colour of a menu, the menu bar, a message box (its text, its
// OK button, its icon) and a plain push button, the application's style and
// the theme plug-ins it loaded, one line each, for two programs' lines to be
// compared under the same desktop.

#include <QAbstractButton>
#include <QApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPalette>
#include <QPixmap>
#include <QProxyStyle>
#include <QScreen>
#include <QStringList>
#include <QWidget>

#include <cstdio>

namespace lookdump {

inline QString fontText(const QFont &font)
{
    const QFontInfo info(font);
    const QScreen *screen = QGuiApplication::primaryScreen();
    // The size in device pixels, whether the font was given in points or pixels.
    const double pixels =
        (font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * screen->logicalDotsPerInchY() / 72.0)
        * screen->devicePixelRatio();
    return QStringLiteral("%1 %2pt w%3%4 -> %5 %6px")
        .arg(font.family())
        .arg(font.pointSizeF() > 0 ? font.pointSizeF() : 0)
        .arg(int(font.weight()))
        .arg(font.italic() ? QStringLiteral(" italic") : QString())
        .arg(info.family())
        .arg(pixels, 0, 'f', 2);
}

inline QString paletteText(const QPalette &palette)
{
    QStringList groups;
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        QStringList roles;
        for (int role = 0; role < QPalette::NColorRoles; ++role)
            if (role != QPalette::NoRole)
                roles << palette.color(group, QPalette::ColorRole(role)).name(QColor::HexArgb).mid(1);
        groups << roles.join(QLatin1Char(','));
    }
    return groups.join(QLatin1Char(';'));
}

inline QString pixelsText(const QPixmap &pixmap)
{
    if (pixmap.isNull())
        return QStringLiteral("none");
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    const QByteArray bytes(reinterpret_cast<const char *>(image.constBits()), int(image.sizeInBytes()));
    return QStringLiteral("%1x%2 %3")
        .arg(image.width())
        .arg(image.height())
        .arg(QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex().left(12)));
}

inline void line(const char *what, const QString &value)
{
    std::printf("%s: %s\n", what, qPrintable(value));
    std::fflush(stdout);
}

inline void widget(const char *what, QWidget *widget)
{
    widget->ensurePolished();
    line((QByteArray(what) + " font").constData(), fontText(widget->font()));
    line((QByteArray(what) + " palette").constData(), paletteText(widget->palette()));
}

// A message box as it is shown: itself, its text, its OK button and its icon.
inline void messageBox(QMessageBox *box)
{
    widget("message box", box);
    for (QLabel *label : box->findChildren<QLabel *>())
        if (!label->text().isEmpty() && label->objectName() != QLatin1String("qt_msgboxex_icon_label")) {
            widget("message box text", label);
            break;
        }
    if (QAbstractButton *ok = box->button(QMessageBox::Ok))
        widget("message box button", ok);
    const auto *icon = box->findChild<QLabel *>(QStringLiteral("qt_msgboxex_icon_label"));
    line("message box icon", icon ? pixelsText(icon->pixmap()) : QStringLiteral("none"));
}

// The application's style by its name (through proxies, the one they draw
// with), and the platform theme plug-ins mapped into the process.
inline void toolkit()
{
    const QStyle *style = QApplication::style();
    while (const auto *proxy = qobject_cast<const QProxyStyle *>(style))
        style = proxy->baseStyle();
    line("style", style->name().toLower());
    QStringList themes;
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (maps.open(QIODevice::ReadOnly))
        for (const QByteArray &mapped : maps.readAll().split('\n'))
            if (mapped.contains("/platformthemes/"))
                themes << QString::fromLocal8Bit(mapped.mid(mapped.lastIndexOf('/') + 1));
    themes.removeDuplicates();
    line("theme plug-ins", themes.isEmpty() ? QStringLiteral("none") : themes.join(QLatin1Char(' ')));
}

} // namespace lookdump
