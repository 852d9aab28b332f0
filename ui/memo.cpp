/*
 * Puts a line-based interface over a plain-text QTextEdit. The constructor hands Control a
 * MemoText, and the static_casts of widget() rely on that. Each line becomes one block of the
 * document, and reading walks the blocks back. The line height is fixed when the text is set, so a
 * later font change does not alter it.
 */
#include "ui/memo.h"
#include "ui/qtcolor.h"

#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

namespace {

// A tight inner margin: with lines two pixels taller than the font, four lines
// of the instructions fit their 73-pixel box, descenders included.
constexpr int kMargin = 1;

class MemoText final : public QTextEdit
{
public:
    explicit MemoText(QWidget *parent) : QTextEdit(parent)
    {
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setUndoRedoEnabled(false);
        setAcceptRichText(false);
        document()->setDocumentMargin(kMargin);
    }

    // A single empty line counts as empty too: setting one "" reads back as no lines, while two
    // read back as two.
    QStringList lines() const
    {
        // An empty box holds one empty block, and no line.
        if (document()->isEmpty())
            return {};
        QStringList result;
        for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
            result << block.text();
        return result;
    }
    void setLines(const QStringList &lines)
    {
        // This replaces the whole document, so the spacing has to be merged into the new blocks
        // afterwards.
        setPlainText(lines.join(QLatin1Char('\n')));
        // pixelSize() is -1 for a font sized in points, and the lines then keep their natural
        // height; 13 pixels give lines of 15.
        if (const int pixels = font().pixelSize(); pixels > 0) {
            QTextCursor all(document());
            all.select(QTextCursor::Document);
            QTextBlockFormat spacing;
            spacing.setLineHeight(pixels + 2, QTextBlockFormat::FixedHeight);
            all.mergeBlockFormat(spacing);
        }
    }
};

} // namespace

Memo::Memo(std::string name, QWidget *parent) : Control(std::move(name), new MemoText(parent)) {}

std::vector<std::string> Memo::lines() const
{
    std::vector<std::string> result;
    for (const QString &line : static_cast<MemoText *>(widget())->lines())
        result.push_back(line.toStdString());
    return result;
}

void Memo::setLines(const std::vector<std::string> &lines)
{
    QStringList text;
    for (const std::string &line : lines)
        text << QString::fromStdString(line);
    static_cast<MemoText *>(widget())->setLines(text);
}

void Memo::setColor(TColor color)
{
    // A fresh palette sets no colour of its own, so clDefault drops an earlier one.
    QPalette palette;
    if (color != clDefault)
        palette.setColor(QPalette::Base, toQColor(color));
    widget()->setPalette(palette);
}

bool Memo::readOnly() const { return static_cast<MemoText *>(widget())->isReadOnly(); }

void Memo::setReadOnly(bool readOnly)
{
    auto *edit = static_cast<MemoText *>(widget());
    // setReadOnly resets the interaction flags, so the wider set must come after it.
    edit->setReadOnly(readOnly);
    // Read-only text stays selectable, by mouse and by keyboard once focused.
    if (readOnly)
        edit->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void Memo::setWordWrap(bool wrap)
{
    auto *edit = static_cast<MemoText *>(widget());
    edit->setLineWrapMode(wrap ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
    // Breaks fall only between words: a word wider than the box runs out of view.
    edit->setWordWrapMode(QTextOption::WordWrap);
}

void Memo::setVerticalScrollBarAsNeeded(bool asNeeded)
{
    static_cast<MemoText *>(widget())->setVerticalScrollBarPolicy(asNeeded ? Qt::ScrollBarAsNeeded
                                                                           : Qt::ScrollBarAlwaysOff);
}
