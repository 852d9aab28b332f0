#include "ui/memo.h"
#include "ui/qtcolor.h"

#include <QTextEdit>
#include <QTextBlock>
#include <QTextCursor>

Memo::Memo(std::string name, QWidget *parent)
    : Control(std::move(name), new QTextEdit(parent))
{
    textEdit()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    textEdit()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    textEdit()->setUndoRedoEnabled(false);
    textEdit()->setAcceptRichText(false);
    // A tight inner margin: with lines two pixels taller than the font (setLines),
    // four lines of the instructions fit their 73-pixel box, descenders included.
    textEdit()->document()->setDocumentMargin(1);
}

QTextEdit *Memo::textEdit() const { return static_cast<QTextEdit *>(widget()); }

std::vector<std::string> Memo::lines() const
{
    std::vector<std::string> result;
    const QTextDocument *document = textEdit()->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        result.push_back(block.text().toStdString());
    return result;
}

void Memo::setLines(const std::vector<std::string> &lines)
{
    QStringList text;
    for (const std::string &line : lines)
        text << QString::fromStdString(line);
    textEdit()->setPlainText(text.join(QLatin1Char('\n')));
    const int pixels = textEdit()->font().pixelSize();
    if (pixels > 0) {
        QTextCursor all(textEdit()->document());
        all.select(QTextCursor::Document);
        QTextBlockFormat spacing;
        spacing.setLineHeight(pixels + 2, QTextBlockFormat::FixedHeight);
        all.mergeBlockFormat(spacing);
    }
}

void Memo::setColor(TColor color)
{
    QPalette palette;
    if (color != clDefault)
        palette.setColor(QPalette::Base, toQColor(color));
    textEdit()->setPalette(palette);
}

void Memo::setReadOnly(bool readOnly)
{
    textEdit()->setReadOnly(readOnly);
    // Read-only text stays selectable, by mouse and by keyboard once focused.
    if (readOnly)
        textEdit()->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void Memo::setWordWrap(bool wrap)
{
    textEdit()->setLineWrapMode(wrap ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
    textEdit()->setWordWrapMode(QTextOption::WordWrap);
}

void Memo::setVerticalScrollBarAsNeeded(bool asNeeded)
{
    textEdit()->setVerticalScrollBarPolicy(asNeeded ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}
