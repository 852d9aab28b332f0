#include "ui/memo.h"
#include "ui/qtaccess.h"
#include "ui/qtcolor.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStringList>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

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
// so that it looks the same pixel for pixel, in the same sunken frame. It is
// selected as a read-only text box is: by the mouse, a word by a double click,
// by Shift and the arrows once focused, and from its context menu.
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
        m_selectionStart = m_selectionEnd = m_anchor = m_cursor = 0;
        relayout();
    }
    bool wraps() const { return m_wraps; }
    void setWraps(bool wraps)
    {
        m_wraps = wraps;
        relayout();
    }
    QString text() const { return m_paragraphs.join(QLatin1Char('\n')); }
    int length() const { return int(text().size()); }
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
    int selectionStart() const { return m_selectionStart; }
    int selectionEnd() const { return m_selectionEnd; }
    int cursorPosition() const { return m_cursor; }

    void select(int anchor, int position)
    {
        const int size = length();
        anchor = std::clamp(anchor, 0, size);
        position = std::clamp(position, 0, size);
        const int from = std::min(anchor, position);
        const int to = std::max(anchor, position);
        const bool moved = position != m_cursor;
        const bool reselected = from != m_selectionStart || to != m_selectionEnd;
        m_anchor = anchor;
        m_cursor = position;
        if (!moved && !reselected)
            return;
        m_selectionStart = from;
        m_selectionEnd = to;
        update();
        // A screen reader follows the selection and the keyboard's place as it does in a text box.
        if (!QAccessible::isActive())
            return;
        if (reselected) {
            QAccessibleTextSelectionEvent event(this, from, to);
            event.setCursorPosition(position);
            QAccessible::updateAccessibility(&event);
        }
        if (moved) {
            QAccessibleTextCursorEvent event(this, position);
            QAccessible::updateAccessibility(&event);
        }
    }

    // The offsets where the visual lines begin, and the text's end.
    std::vector<int> lineStarts()
    {
        layOut();
        std::vector<int> starts;
        int start = 0;
        for (const auto &layout : m_layouts) {
            for (int n = 0; n < layout->lineCount(); ++n)
                starts.push_back(start + layout->lineAt(n).textStart());
            start += int(layout->text().size()) + 1;
        }
        starts.push_back(length());
        return starts;
    }

    // Where the character at an offset is drawn, in the widget's coordinates.
    QRect characterRect(int offset)
    {
        layOut();
        int start = 0;
        for (const auto &layout : m_layouts) {
            const int size = int(layout->text().size());
            if (offset <= size + start) {
                const QTextLine line = layout->lineForTextPosition(offset - start);
                if (!line.isValid())
                    break;
                const qreal x = line.cursorToX(offset - start);
                const qreal next = offset - start < size ? line.cursorToX(offset - start + 1) : x;
                const QPointF origin = QPointF(contentsRect().topLeft()) + QPointF(kMargin, kMargin);
                return QRectF(origin.x() + x, origin.y() + line.y(), std::max(next - x, qreal(1)), line.height())
                    .toAlignedRect();
            }
            start += size + 1;
        }
        return {};
    }

    // The place between characters nearest the point, or the character under it.
    int positionAt(QPointF point, QTextLine::CursorPosition mode = QTextLine::CursorBetweenCharacters)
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
                    return start + line.xToCursor(local.x(), mode);
            }
            start += int(layout.text().size()) + 1;
        }
        return start;
    }

    // Built as a read-only text box builds its menu, with Qt's own translated entries.
    QMenu *createContextMenu()
    {
        auto *menu = new QMenu(this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        QAction *copy = menu->addAction(QCoreApplication::translate("QWidgetTextControl", "&Copy"), this,
                                        [this] { copySelection(); });
        copy->setShortcut(QKeySequence::Copy);
        copy->setEnabled(m_selectionEnd > m_selectionStart);
        copy->setObjectName(QStringLiteral("edit-copy"));
        menu->addSeparator();
        QAction *all = menu->addAction(QCoreApplication::translate("QWidgetTextControl", "Select All"), this,
                                       [this] { select(0, length()); });
        all->setShortcut(QKeySequence::SelectAll);
        all->setEnabled(length() > 0);
        all->setObjectName(QStringLiteral("select-all"));
        return menu;
    }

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

    void focusInEvent(QFocusEvent *event) override
    {
        update();
        QFrame::focusInEvent(event);
    }

    void focusOutEvent(QFocusEvent *event) override
    {
        update();
        QFrame::focusOutEvent(event);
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
            const int size = int(layout->text().size());
            QList<QTextLayout::FormatRange> selection;
            const int from = std::max(m_selectionStart, start) - start;
            const int to = std::min(m_selectionEnd, start + size) - start;
            if (to > from) {
                QTextLayout::FormatRange range;
                range.start = from;
                range.length = to - from;
                range.format.setBackground(palette().brush(QPalette::Highlight));
                range.format.setForeground(palette().brush(QPalette::HighlightedText));
                selection.push_back(range);
            }
            layout->draw(&painter, origin, selection, QRectF(inside));
            // The keyboard's place shows while the keyboard is here, as in a read-only box.
            if (hasFocus() && m_cursor >= start && m_cursor <= start + size)
                layout->drawCursor(&painter, origin, m_cursor - start);
            start += size + 1;
        }
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        const int position = positionAt(event->position());
        if (event->modifiers() & Qt::ShiftModifier) {
            select(m_anchor, position);
        } else {
            select(position, position);
        }
    }

    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (event->buttons() & Qt::LeftButton)
            select(m_anchor, positionAt(event->position()));
    }

    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        const int character = positionAt(event->position(), QTextLine::CursorOnCharacter);
        select(previousBoundary(QTextBoundaryFinder::Word, character + 1),
               nextBoundary(QTextBoundaryFinder::Word, character));
    }

    void contextMenuEvent(QContextMenuEvent *event) override { createContextMenu()->popup(event->globalPos()); }

    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->matches(QKeySequence::SelectAll)) {
            select(0, length());
        } else if (event->matches(QKeySequence::Copy)) {
            copySelection();
        } else if (const std::optional<Step> step = stepOf(event)) {
            const int position = moved(m_cursor, step->move);
            select(step->extends ? m_anchor : position, position);
        } else {
            QFrame::keyPressEvent(event);
        }
    }

private:
    enum class Move {
        NextChar,
        PreviousChar,
        NextWord,
        PreviousWord,
        LineStart,
        LineEnd,
        NextLine,
        PreviousLine,
        Start,
        End
    };
    struct Step {
        Move move;
        bool extends;
    };

    static std::optional<Step> stepOf(QKeyEvent *event)
    {
        struct Key {
            QKeySequence::StandardKey key;
            Move move;
            bool extends;
        };
        static const Key keys[] = {
            {QKeySequence::SelectNextChar, Move::NextChar, true},
            {QKeySequence::SelectPreviousChar, Move::PreviousChar, true},
            {QKeySequence::SelectNextWord, Move::NextWord, true},
            {QKeySequence::SelectPreviousWord, Move::PreviousWord, true},
            {QKeySequence::SelectStartOfLine, Move::LineStart, true},
            {QKeySequence::SelectEndOfLine, Move::LineEnd, true},
            {QKeySequence::SelectNextLine, Move::NextLine, true},
            {QKeySequence::SelectPreviousLine, Move::PreviousLine, true},
            {QKeySequence::SelectStartOfDocument, Move::Start, true},
            {QKeySequence::SelectEndOfDocument, Move::End, true},
            {QKeySequence::MoveToNextChar, Move::NextChar, false},
            {QKeySequence::MoveToPreviousChar, Move::PreviousChar, false},
            {QKeySequence::MoveToNextWord, Move::NextWord, false},
            {QKeySequence::MoveToPreviousWord, Move::PreviousWord, false},
            {QKeySequence::MoveToStartOfLine, Move::LineStart, false},
            {QKeySequence::MoveToEndOfLine, Move::LineEnd, false},
            {QKeySequence::MoveToNextLine, Move::NextLine, false},
            {QKeySequence::MoveToPreviousLine, Move::PreviousLine, false},
            {QKeySequence::MoveToStartOfDocument, Move::Start, false},
            {QKeySequence::MoveToEndOfDocument, Move::End, false},
        };
        for (const Key &k : keys)
            if (event->matches(k.key))
                return Step{k.move, k.extends};
        return std::nullopt;
    }

    int moved(int position, Move move)
    {
        const int size = length();
        switch (move) {
        case Move::NextChar: return nextBoundary(QTextBoundaryFinder::Grapheme, position);
        case Move::PreviousChar: return previousBoundary(QTextBoundaryFinder::Grapheme, position);
        case Move::NextWord: return nextWordStart(position);
        case Move::PreviousWord: return previousWordStart(position);
        case Move::Start: return 0;
        case Move::End: return size;
        default: break;
        }
        const std::vector<int> starts = lineStarts();
        // The visual line that holds the position: the last one starting at or before it.
        const auto it = std::upper_bound(starts.begin(), starts.end() - 1, position);
        const auto line = std::size_t(std::max(std::ptrdiff_t(0), it - starts.begin() - 1));
        const std::size_t lines = starts.size() - 1;
        if (move == Move::LineStart)
            return lines ? starts[line] : 0;
        if (move == Move::LineEnd) {
            if (line + 1 >= lines)
                return size;
            // Before the space or line break that ends it.
            const int end = starts[line + 1];
            return end > starts[line] && text().at(end - 1).isSpace() ? end - 1 : end;
        }
        const QRect here = characterRect(position);
        const int target = int(line) + (move == Move::NextLine ? 1 : -1);
        if (target < 0)
            return 0;
        if (std::size_t(target) >= lines)
            return size;
        const QRect there = characterRect(starts[std::size_t(target)]);
        return positionAt(QPointF(here.left(), there.center().y()));
    }

    int nextBoundary(QTextBoundaryFinder::BoundaryType type, int position) const
    {
        const QString all = text();
        QTextBoundaryFinder finder(type, all);
        finder.setPosition(std::clamp(position, 0, int(all.size())));
        const qsizetype next = finder.toNextBoundary();
        return next < 0 ? int(all.size()) : int(next);
    }

    int previousBoundary(QTextBoundaryFinder::BoundaryType type, int from) const
    {
        const QString all = text();
        QTextBoundaryFinder finder(type, all);
        finder.setPosition(std::clamp(from, 0, int(all.size())));
        const qsizetype previous = finder.toPreviousBoundary();
        return previous < 0 ? 0 : int(previous);
    }

    int nextWordStart(int position) const
    {
        const QString all = text();
        QTextBoundaryFinder finder(QTextBoundaryFinder::Word, all);
        finder.setPosition(position);
        for (qsizetype next = finder.toNextBoundary(); next >= 0; next = finder.toNextBoundary())
            if (finder.boundaryReasons() & QTextBoundaryFinder::StartOfItem)
                return int(next);
        return int(all.size());
    }

    int previousWordStart(int position) const
    {
        const QString all = text();
        QTextBoundaryFinder finder(QTextBoundaryFinder::Word, all);
        finder.setPosition(position);
        for (qsizetype previous = finder.toPreviousBoundary(); previous >= 0; previous = finder.toPreviousBoundary())
            if (finder.boundaryReasons() & QTextBoundaryFinder::StartOfItem)
                return int(previous);
        return 0;
    }

    void copySelection() const
    {
        if (m_selectionEnd > m_selectionStart)
            QGuiApplication::clipboard()->setText(selectedText());
    }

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

    QStringList m_paragraphs;
    bool m_wraps = false;
    std::vector<std::unique_ptr<QTextLayout>> m_layouts;
    int m_anchor = 0;
    int m_cursor = 0;
    int m_selectionStart = 0;
    int m_selectionEnd = 0;
};

// A screen reader meets the light memo as it met the text box: read-only text
// it can read whole or by character, word, sentence, line or paragraph, with
// the selection and the keyboard's place.
class TextViewAccessible final : public QAccessibleWidget, public QAccessibleTextInterface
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
            return view()->text();
        return QAccessibleWidget::text(t);
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex == 0 && view()->selectionEnd() > view()->selectionStart()) {
            *startOffset = view()->selectionStart();
            *endOffset = view()->selectionEnd();
        }
    }
    int selectionCount() const override { return view()->selectionEnd() > view()->selectionStart() ? 1 : 0; }
    // One selection at a time, as in a text box: adding one replaces it.
    void addSelection(int startOffset, int endOffset) override { view()->select(startOffset, endOffset); }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            view()->select(view()->cursorPosition(), view()->cursorPosition());
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex == 0)
            view()->select(startOffset, endOffset);
    }

    int cursorPosition() const override { return view()->cursorPosition(); }
    void setCursorPosition(int position) override { view()->select(position, position); }

    QString text(int startOffset, int endOffset) const override
    {
        const QString all = view()->text();
        if (endOffset < 0 || endOffset > all.size())
            endOffset = int(all.size());
        startOffset = std::clamp(startOffset, 0, endOffset);
        return all.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return view()->length(); }

    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                             int *endOffset) const override
    {
        const std::vector<int> bounds = boundaries(boundaryType);
        const std::size_t at = pieceAt(bounds, offset);
        return piece(bounds, at == 0 ? bounds.size() : at - 1, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                            int *endOffset) const override
    {
        const std::vector<int> bounds = boundaries(boundaryType);
        return piece(bounds, pieceAt(bounds, offset) + 1, startOffset, endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                         int *endOffset) const override
    {
        const std::vector<int> bounds = boundaries(boundaryType);
        return piece(bounds, pieceAt(bounds, offset), startOffset, endOffset);
    }

    QRect characterRect(int offset) const override
    {
        const QRect rect = view()->characterRect(offset);
        return rect.isNull() ? rect : QRect(view()->mapToGlobal(rect.topLeft()), rect.size());
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        const QPoint local = view()->mapFromGlobal(point);
        return view()->contentsRect().contains(local) ? view()->positionAt(local) : -1;
    }
    // Every line is always in view.
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        Q_UNUSED(offset)
        return {};
    }

private:
    TextView *view() const { return static_cast<TextView *>(widget()); }

    // The offsets that split the text into pieces of the given kind, from 0 to its length.
    std::vector<int> boundaries(QAccessible::TextBoundaryType type) const
    {
        const QString all = view()->text();
        const int size = int(all.size());
        std::vector<int> bounds{0};
        auto add = [&bounds](int offset) {
            if (offset > bounds.back())
                bounds.push_back(offset);
        };
        switch (type) {
        case QAccessible::CharBoundary:
        case QAccessible::WordBoundary:
        case QAccessible::SentenceBoundary: {
            const auto kind = type == QAccessible::CharBoundary   ? QTextBoundaryFinder::Grapheme
                              : type == QAccessible::WordBoundary ? QTextBoundaryFinder::Word
                                                                  : QTextBoundaryFinder::Sentence;
            QTextBoundaryFinder finder(kind, all);
            for (qsizetype next = finder.toNextBoundary(); next >= 0; next = finder.toNextBoundary())
                add(int(next));
            break;
        }
        case QAccessible::ParagraphBoundary:
            for (int i = 0; i < size; ++i)
                if (all.at(i) == QLatin1Char('\n'))
                    add(i + 1);
            break;
        case QAccessible::LineBoundary:
            for (int start : view()->lineStarts())
                add(start);
            break;
        case QAccessible::NoBoundary: break;
        }
        add(size);
        return bounds;
    }

    // The piece holding the offset; the last piece for the end of the text.
    static std::size_t pieceAt(const std::vector<int> &bounds, int offset)
    {
        if (bounds.size() < 2)
            return 0;
        const auto it = std::upper_bound(bounds.begin(), bounds.end(), offset);
        const auto index = std::size_t(std::max(std::ptrdiff_t(1), it - bounds.begin())) - 1;
        return std::min(index, bounds.size() - 2);
    }

    QString piece(const std::vector<int> &bounds, std::size_t index, int *startOffset, int *endOffset) const
    {
        if (index + 1 >= bounds.size()) {
            *startOffset = *endOffset = -1;
            return {};
        }
        *startOffset = bounds[index];
        *endOffset = bounds[index + 1];
        return text(*startOffset, *endOffset);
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

bool QtAccess::wordWrap(const Memo &memo)
{
    if (memo.kind() == MemoKind::Shown)
        return static_cast<TextView *>(memo.widget())->wraps();
    return static_cast<ScrolledText *>(memo.widget())->lineWrapMode() == QTextEdit::WidgetWidth;
}

int QtAccess::wrappedLineCount(const Memo &memo)
{
    if (memo.kind() == MemoKind::Shown)
        return static_cast<TextView *>(memo.widget())->lineCount();
    int count = 0;
    const QTextDocument *document = static_cast<ScrolledText *>(memo.widget())->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        count += block.layout()->lineCount();
    return count;
}

bool QtAccess::allTextInView(const Memo &memo)
{
    if (memo.kind() == MemoKind::Shown)
        return static_cast<TextView *>(memo.widget())->allInView();
    return static_cast<ScrolledText *>(memo.widget())->verticalScrollBar()->maximum() == 0;
}
