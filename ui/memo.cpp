#include "ui/memo.h"
#include "ui/qtcolor.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QClipboard>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// A tight inner margin: with lines two pixels taller than the font, four lines
// of the instructions fit their 73-pixel box, descenders included.
constexpr int kMargin = 1;

int lineHeightOf(const QFont &font)
{
    const int pixels = font.pixelSize();
    return pixels > 0 ? pixels + 2 : 0;
}

QStringList toStrings(const std::vector<std::string> &lines)
{
    QStringList text;
    for (const std::string &line : lines)
        text << QString::fromStdString(line);
    return text;
}

// A few wrapped lines that never scroll need no text editor: one layout per
// line of text, placed as Qt's document layout places lines of a fixed height,
// so that it looks the same pixel for pixel, in the same sunken frame.
class TextView final : public QFrame
{
public:
    explicit TextView(QWidget *parent) : QFrame(parent)
    {
        setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        setCursor(Qt::IBeamCursor);
    }

    const QStringList &paragraphs() const { return m_paragraphs; }
    void setParagraphs(QStringList paragraphs)
    {
        m_paragraphs = std::move(paragraphs);
        m_selectionStart = m_selectionEnd = m_anchor = 0;
        relayout();
    }
    bool wraps() const { return m_wraps; }
    void setWraps(bool wraps)
    {
        m_wraps = wraps;
        relayout();
    }
    QString text() const { return m_paragraphs.join(QLatin1Char('\n')); }
    int lineCount()
    {
        layOut();
        int count = 0;
        for (const auto &layout : m_layouts)
            count += layout->lineCount();
        return count;
    }
    bool allInView()
    {
        layOut();
        if (m_layouts.empty() || m_layouts.back()->lineCount() == 0)
            return true;
        const QTextLine last = m_layouts.back()->lineAt(m_layouts.back()->lineCount() - 1);
        const qreal bottom = last.y() + last.ascent() + last.descent();
        return bottom <= contentsRect().height() - 2 * kMargin;
    }
    QString selectedText() const { return text().mid(m_selectionStart, m_selectionEnd - m_selectionStart); }

protected:
    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::FontChange)
            relayout();
        QFrame::changeEvent(event);
    }

    void resizeEvent(QResizeEvent *event) override
    {
        m_layouts.clear();
        QFrame::resizeEvent(event);
    }

    void paintEvent(QPaintEvent *event) override
    {
        QFrame::paintEvent(event);
        QPainter painter(this);
        const QRect inside = contentsRect();
        painter.fillRect(inside, palette().brush(QPalette::Base));
        painter.setPen(palette().color(QPalette::Text));
        layOut();
        const QPointF origin = QPointF(inside.topLeft()) + QPointF(kMargin, kMargin);
        int start = 0;
        for (const auto &layout : m_layouts) {
            const int length = int(layout->text().size());
            QList<QTextLayout::FormatRange> selection;
            const int from = std::max(m_selectionStart, start) - start;
            const int to = std::min(m_selectionEnd, start + length) - start;
            if (to > from) {
                QTextLayout::FormatRange range;
                range.start = from;
                range.length = to - from;
                range.format.setBackground(palette().brush(QPalette::Highlight));
                range.format.setForeground(palette().brush(QPalette::HighlightedText));
                selection.push_back(range);
            }
            layout->draw(&painter, origin, selection, QRectF(inside));
            start += length + 1;
        }
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        m_anchor = positionAt(event->position());
        select(m_anchor, m_anchor);
    }

    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (event->buttons() & Qt::LeftButton)
            select(m_anchor, positionAt(event->position()));
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->matches(QKeySequence::SelectAll)) {
            select(0, int(text().size()));
        } else if (event->matches(QKeySequence::Copy)) {
            if (m_selectionEnd > m_selectionStart)
                QGuiApplication::clipboard()->setText(selectedText());
        } else {
            QFrame::keyPressEvent(event);
        }
    }

private:
    void relayout()
    {
        m_layouts.clear();
        update();
    }

    void layOut()
    {
        if (!m_layouts.empty())
            return;
        const qreal lineWidth = contentsRect().width() - 2 * kMargin;
        const int fixedHeight = lineHeightOf(font());
        QTextOption option;
        option.setWrapMode(m_wraps ? QTextOption::WordWrap : QTextOption::NoWrap);
        qreal y = 0;
        for (const QString &paragraph : m_paragraphs) {
            auto layout = std::make_unique<QTextLayout>(paragraph, font());
            layout->setTextOption(option);
            layout->setCacheEnabled(true);
            layout->beginLayout();
            for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
                line.setLineWidth(lineWidth);
                qreal height = line.height();
                qreal shift = 0;
                if (fixedHeight > 0) {
                    // Qt puts four fifths of a fixed-height line above the baseline,
                    // in its 1/64-pixel fixed point.
                    height = fixedHeight;
                    const long ascent = std::lround((line.ascent() + std::max(line.leading(), qreal(0))) * 64);
                    const long fourFifths = (long(fixedHeight) * 64 * 4) / 5; // truncated, as Qt does
                    shift = qreal(ascent - fourFifths) / 64;
                }
                line.setPosition(QPointF(0, y - shift));
                y += height;
            }
            layout->endLayout();
            m_layouts.push_back(std::move(layout));
        }
    }

    int positionAt(QPointF point)
    {
        layOut();
        const QPointF local = point - QPointF(contentsRect().topLeft()) - QPointF(kMargin, kMargin);
        int start = 0;
        for (std::size_t i = 0; i < m_layouts.size(); ++i) {
            const QTextLayout &layout = *m_layouts[i];
            for (int n = 0; n < layout.lineCount(); ++n) {
                const QTextLine line = layout.lineAt(n);
                const bool last = i + 1 == m_layouts.size() && n + 1 == layout.lineCount();
                if (local.y() < line.y() + line.height() || last)
                    return start + line.xToCursor(local.x());
            }
            start += int(layout.text().size()) + 1;
        }
        return start;
    }

    void select(int anchor, int position)
    {
        const int from = std::min(anchor, position);
        const int to = std::max(anchor, position);
        if (from == m_selectionStart && to == m_selectionEnd)
            return;
        m_selectionStart = from;
        m_selectionEnd = to;
        update();
    }

    QStringList m_paragraphs;
    bool m_wraps = false;
    std::vector<std::unique_ptr<QTextLayout>> m_layouts;
    int m_anchor = 0;
    int m_selectionStart = 0;
    int m_selectionEnd = 0;
};

// A screen reader meets the light memo as it met the text box: read-only text.
class TextViewAccessible final : public QAccessibleWidget
{
public:
    explicit TextViewAccessible(TextView *view) : QAccessibleWidget(view, QAccessible::EditableText) {}

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.multiLine = true;
        s.selectableText = true;
        return s;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return static_cast<TextView *>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *textViewFactory(const QString &, QObject *object)
{
    // TextView has no meta-object of its own, so it is told apart by its type.
    if (auto *view = dynamic_cast<TextView *>(object))
        return new TextViewAccessible(view);
    return nullptr;
}

// The help text is long and the window hidden until asked for: it goes into
// the document when the box is first shown, not while the program starts.
class ScrolledText final : public QTextEdit
{
public:
    explicit ScrolledText(QWidget *parent) : QTextEdit(parent)
    {
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setUndoRedoEnabled(false);
        setAcceptRichText(false);
        document()->setDocumentMargin(kMargin);
    }

    QStringList lines() const
    {
        if (!m_filled)
            return m_pending;
        QStringList result;
        for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
            result << block.text();
        return result;
    }
    void setLines(QStringList lines)
    {
        m_pending = std::move(lines);
        m_filled = false;
        if (isVisible())
            fill();
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        if (!m_filled)
            fill();
        QTextEdit::showEvent(event);
    }

private:
    void fill()
    {
        m_filled = true;
        setPlainText(m_pending.join(QLatin1Char('\n')));
        m_pending.clear();
        if (const int height = lineHeightOf(font())) {
            QTextCursor all(document());
            all.select(QTextCursor::Document);
            QTextBlockFormat spacing;
            spacing.setLineHeight(height, QTextBlockFormat::FixedHeight);
            all.mergeBlockFormat(spacing);
        }
    }

    QStringList m_pending;
    bool m_filled = true;
};

QWidget *createMemoWidget(MemoKind kind, QWidget *parent)
{
    if (kind == MemoKind::Scrolled)
        return new ScrolledText(parent);
    // Installing it again is a no-op: Qt keeps each factory once.
    QAccessible::installFactory(textViewFactory);
    return new TextView(parent);
}

} // namespace

Memo::Memo(std::string name, MemoKind kind, QWidget *parent)
    : Control(std::move(name), createMemoWidget(kind, parent)), m_kind(kind)
{
}

std::vector<std::string> Memo::lines() const
{
    const QStringList text = m_kind == MemoKind::Shown ? static_cast<TextView *>(widget())->paragraphs()
                                                       : static_cast<ScrolledText *>(widget())->lines();
    std::vector<std::string> result;
    for (const QString &line : text)
        result.push_back(line.toStdString());
    return result;
}

void Memo::setLines(const std::vector<std::string> &lines)
{
    if (m_kind == MemoKind::Shown)
        static_cast<TextView *>(widget())->setParagraphs(toStrings(lines));
    else
        static_cast<ScrolledText *>(widget())->setLines(toStrings(lines));
}

void Memo::setColor(TColor color)
{
    QPalette palette;
    if (color != clDefault)
        palette.setColor(QPalette::Base, toQColor(color));
    widget()->setPalette(palette);
}

bool Memo::readOnly() const { return m_kind == MemoKind::Shown || static_cast<ScrolledText *>(widget())->isReadOnly(); }

void Memo::setReadOnly(bool readOnly)
{
    if (m_kind == MemoKind::Shown)
        return;
    auto *edit = static_cast<ScrolledText *>(widget());
    edit->setReadOnly(readOnly);
    // Read-only text stays selectable, by mouse and by keyboard once focused.
    if (readOnly)
        edit->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

bool Memo::wordWrap() const
{
    if (m_kind == MemoKind::Shown)
        return static_cast<TextView *>(widget())->wraps();
    return static_cast<ScrolledText *>(widget())->lineWrapMode() == QTextEdit::WidgetWidth;
}

void Memo::setWordWrap(bool wrap)
{
    if (m_kind == MemoKind::Shown) {
        static_cast<TextView *>(widget())->setWraps(wrap);
        return;
    }
    auto *edit = static_cast<ScrolledText *>(widget());
    edit->setLineWrapMode(wrap ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
    edit->setWordWrapMode(QTextOption::WordWrap);
}

int Memo::wrappedLineCount() const
{
    if (m_kind == MemoKind::Shown)
        return static_cast<TextView *>(widget())->lineCount();
    int count = 0;
    const QTextDocument *document = static_cast<ScrolledText *>(widget())->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        count += block.layout()->lineCount();
    return count;
}

bool Memo::allTextInView() const
{
    if (m_kind == MemoKind::Shown)
        return static_cast<TextView *>(widget())->allInView();
    return static_cast<ScrolledText *>(widget())->verticalScrollBar()->maximum() == 0;
}
