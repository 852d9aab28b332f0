#include "ui/memo.h"
#include "ui/qtcolor.h"

#include <QPlainTextEdit>
#include <QTextBlock>

Memo::Memo(std::string name, QWidget *parent)
    : Control(std::move(name), new QPlainTextEdit(parent))
{
    textEdit()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    textEdit()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    textEdit()->setUndoRedoEnabled(false);
    // A tight inner margin, so that four lines of the instructions fit their box.
    textEdit()->document()->setDocumentMargin(1);
}

QPlainTextEdit *Memo::textEdit() const { return static_cast<QPlainTextEdit *>(widget()); }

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
    textEdit()->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    textEdit()->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
}

void Memo::setVerticalScrollBarAsNeeded(bool asNeeded)
{
    textEdit()->setVerticalScrollBarPolicy(asNeeded ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}
