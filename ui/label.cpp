/*
 * Text drawn straight onto the client area: a new caption is measured in the host's font and sets
 * the label's size, and painting later fills that rectangle using the host's style and palette.
 */
#include "ui/label.h"
#include "ui/graphichost.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

namespace {

// As a Qt label lays out and draws plain text: left, centred vertically.
constexpr Qt::Alignment kAlignment = Qt::AlignLeft | Qt::AlignVCenter;

QSize captionSize(const QFont &font, const QString &caption)
{
    const QFontMetrics metrics(font);
    if (caption.isEmpty())
        return QSize(metrics.averageCharWidth(), metrics.height());
    return metrics.boundingRect(0, 0, 2000, 2000, int(kAlignment), caption).size();
}

} // namespace

Label::Label(std::string name, QWidget *parent) : GraphicControl(std::move(name), parent) {}

void Label::setCaption(const std::string &caption)
{
    // A new label is 0 wide, so even an empty first caption goes on to be measured.
    if (caption == m_caption && width() > 0)
        return;
    m_caption = caption;
    if (GraphicHost *area = host()) {
        const QSize size = captionSize(area->font(), QString::fromStdString(m_caption));
        setBounds(left(), top(), size.width(), size.height());
    }
    // setBounds repaints nothing when the new text measures the same as the old, so the changed
    // text needs its own repaint.
    invalidate();
}

void Label::paint(QPainter &painter, GraphicHost &host) const
{
    // The client area's colours in the group a label of its own would use.
    QPalette palette = host.palette();
    if (!enabled() || !host.isEnabled())
        palette.setCurrentColorGroup(QPalette::Disabled);
    const int flags = int(kAlignment) | Qt::TextForceLeftToRight;
    // The host has already moved the painter to the label's top left corner, hence 0, 0.
    host.style()->drawItemText(&painter, QRect(0, 0, width(), height()), flags, palette, enabled() && host.isEnabled(),
                               QString::fromStdString(m_caption), QPalette::WindowText);
}

std::string Label::accessibleText() const { return accessibleName().empty() ? m_caption : accessibleName(); }
