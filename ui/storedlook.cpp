#include "ui/storedlook.h"

#include <QFontDatabase>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

namespace {

// The names a plain session's Qt gives the system's faces: fontconfig
// resolves them to its sans-serif and monospace faces.
const char *const kSystemFace = "Sans Serif";
const char *const kSystemMonospaceFace = "monospace";
const int kSystemPointSize = 9;

} // namespace

QPalette storedPalette()
{
    // As Qt's Fusion palette is made where no desktop gives one.
    const QColor window(239, 239, 239);
    const QColor dark = window.darker(150);
    const QColor mid = window.darker(130);
    const QColor shadow = dark.darker(135);
    const QColor highlight(48, 140, 198);
    const QColor disabledText(190, 190, 190);
    const QColor disabledHighlight(145, 145, 145);
    QColor placeholder(Qt::black);
    placeholder.setAlpha(128);

    QPalette palette(Qt::black, window, window.lighter(150), dark, mid, Qt::black, Qt::white);
    palette.setBrush(QPalette::Midlight, mid.lighter(110));
    palette.setBrush(QPalette::Button, window);
    palette.setBrush(QPalette::Shadow, shadow);
    palette.setBrush(QPalette::HighlightedText, Qt::white);
    palette.setBrush(QPalette::PlaceholderText, placeholder);
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        palette.setBrush(QPalette::Disabled, role, disabledText);
    palette.setBrush(QPalette::Disabled, QPalette::Base, window);
    palette.setBrush(QPalette::Disabled, QPalette::Dark, QColor(209, 209, 209).darker(110));
    palette.setBrush(QPalette::Disabled, QPalette::Shadow, shadow.lighter(150));
    palette.setBrush(QPalette::Active, QPalette::Highlight, highlight);
    palette.setBrush(QPalette::Inactive, QPalette::Highlight, highlight);
    palette.setBrush(QPalette::Disabled, QPalette::Highlight, disabledHighlight);
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    palette.setBrush(QPalette::Active, QPalette::Accent, highlight);
    palette.setBrush(QPalette::Inactive, QPalette::Accent, highlight);
    palette.setBrush(QPalette::Disabled, QPalette::Accent, disabledHighlight);
#endif
    // Set, not only given: a role left unset would follow the desktop's.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (int role = 0; role < QPalette::NColorRoles; ++role)
            if (role != QPalette::NoRole)
                palette.setBrush(group, QPalette::ColorRole(role), palette.brush(group, QPalette::ColorRole(role)));
    return palette;
}

QFont storedFont(const char *face, int pixelHeight, bool monospaceFallback)
{
    QString family = QString::fromUtf8(face ? face : kSystemFace);
    QFont::StyleHint hint = QFont::AnyStyle;
    if (face && monospaceFallback && !QFontDatabase::hasFamily(family)) {
        family = QString::fromLatin1(kSystemMonospaceFace);
        hint = QFont::TypeWriter;
    }
    // Made afresh, not copied from the application's font, and every
    // attribute set: one left unset would be taken from the desktop's font.
    QFont font(family);
    if (pixelHeight > 0)
        font.setPixelSize(pixelHeight);
    else
        font.setPointSize(kSystemPointSize);
    font.setStyleHint(hint, QFont::PreferDefault);
    font.setStyleName(QString());
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    font.setUnderline(false);
    font.setOverline(false);
    font.setStrikeOut(false);
    font.setFixedPitch(false);
    font.setKerning(true);
    font.setStretch(QFont::AnyStretch);
    font.setCapitalization(QFont::MixedCase);
    font.setLetterSpacing(QFont::PercentageSpacing, 100);
    font.setWordSpacing(0);
    font.setHintingPreference(QFont::PreferDefaultHinting);
    return font;
}

QStyle *createStoredStyle() { return QStyleFactory::create(QStringLiteral("Fusion")); }

void giveStoredLook(QWidget *clientArea, const QFont &font, QStyle *style)
{
    const QPalette palette = storedPalette();
    clientArea->setFont(font);
    clientArea->setPalette(palette);
    clientArea->setStyle(style);
}

void spreadStoredStyle(QWidget *clientArea)
{
    // Down to the scroll bars and viewports that Qt's own controls are made of.
    for (QWidget *widget : clientArea->findChildren<QWidget *>())
        if (!widget->testAttribute(Qt::WA_SetStyle))
            widget->setStyle(clientArea->style());
}
