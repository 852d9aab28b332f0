/*
 * Lays a proxy over the application's style so that the two tool bar extension icons are fetched
 * only when first painted, measured or tested for null. The proxy answers a request for either
 * with an icon that holds just the base style, the picture wanted and the direction; its engine
 * asks the base style on first use and keeps the result. Other icons come from the base style at
 * once.
 */
#include "ui/deferredicons.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>

#include <optional>

namespace {

// The base style's own icon, asked for when a size or a picture is first wanted.
class DeferredIconEngine final : public QIconEngine
{
public:
    DeferredIconEngine(QStyle *style, QStyle::StandardPixmap which, Qt::LayoutDirection direction)
        : m_style(style), m_which(which), m_direction(direction)
    {
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    bool isNull() override { return icon().isNull(); }
    QString key() const override { return QStringLiteral("velmora-deferred"); }
    QIconEngine *clone() const override
    {
        // An icon already fetched goes along, so the copy need not ask the style again.
        auto *copy = new DeferredIconEngine(m_style, m_which, m_direction);
        copy->m_icon = m_icon;
        return copy;
    }

private:
    const QIcon &icon()
    {
        // A style destroyed before the first use gives a null icon, which is kept too.
        if (!m_icon) {
            QStyleOption option;
            option.direction = m_direction;
            m_icon = m_style ? m_style->standardIcon(m_which, &option) : QIcon();
        }
        return *m_icon;
    }

    QPointer<QStyle> m_style;
    QStyle::StandardPixmap m_which;
    Qt::LayoutDirection m_direction;
    std::optional<QIcon> m_icon;
};

class DeferringStyle final : public QProxyStyle
{
public:
    explicit DeferringStyle(QStyle *base) : QProxyStyle(base) {}

    QIcon standardIcon(StandardPixmap which, const QStyleOption *option, const QWidget *widget) const override
    {
        if (which != SP_ToolBarHorizontalExtensionButton && which != SP_ToolBarVerticalExtensionButton)
            return QProxyStyle::standardIcon(which, option, widget);
        // Settled now, as the option and the widget may be gone when the icon is fetched.
        Qt::LayoutDirection direction = QGuiApplication::layoutDirection();
        if (option)
            direction = option->direction;
        else if (widget)
            direction = widget->layoutDirection();
        // The base style, not this proxy, which would answer the engine with another deferred icon
        // without end.
        return QIcon(new DeferredIconEngine(baseStyle(), which, direction));
    }
};

} // namespace

void deferRarelyShownIcons()
{
    QStyle *current = QApplication::style();
    // A second call finds the proxy in place and adds no other.
    if (!current || dynamic_cast<DeferringStyle *>(current))
        return;
    // The proxy takes the desktop's style as its base: every drawing is that style's.
    auto *style = new DeferringStyle(current);
    style->setObjectName(current->objectName());
    QApplication::setStyle(style);
}
