#include "messagetext.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {
// Laid out in the place where a path must not break, and where one too
// wide for a line may; neither is ever part of the label's text.
constexpr QChar kJoiner(0x2060);    // WORD JOINER
constexpr QChar kBreakHere(0x200B); // ZERO WIDTH SPACE
// The layout ends a line after any space, whatever joins it to what follows:
// a space that must not end one is laid out as a no-break space.
constexpr QChar kSpace(0x0020);
constexpr QChar kNoBreakSpace(0x00A0);

enum Mark : char { None, Join, Break };

// The character as laid out where nothing may break after it.
QChar joined(QChar c)
{
    return c == kSpace ? kNoBreakSpace : c;
}

struct Path {
    qsizetype start = 0, end = 0; // in the text
    qsizetype lead = 0;           // its leading "/" or "~/": no break after it
};

// Where the text holds the paths; none inside another.
QList<Path> pathsIn(const QString& text, const QStringList& paths)
{
    QList<Path> found;
    for (const QString& path : paths) {
        if (path.isEmpty())
            continue;
        const qsizetype lead = path.startsWith(QLatin1String("~/")) ? 2 : path.startsWith(QLatin1Char('/')) ? 1 : 0;
        for (qsizetype at = text.indexOf(path); at >= 0; at = text.indexOf(path, at + path.size()))
            found << Path{at, at + path.size(), lead};
    }
    // The longest of those that start together.
    std::sort(found.begin(), found.end(),
              [](const Path& a, const Path& b) { return a.start != b.start ? a.start < b.start : a.end > b.end; });
    QList<Path> apart;
    for (const Path& p : found)
        if (apart.isEmpty() || p.start >= apart.last().end)
            apart << p;
    return apart;
}

// A path with what stands against it ("(", a full stop): it stays on one
// line with it.
struct Unit {
    Path path;
    qsizetype from = 0, to = 0;
};

// The text ready to be laid out, before it is known which paths fit a line.
struct Prepared {
    QString spaced;       // the spaces of the units no-break ones
    QList<bool> mayBreak; // whether a line may start at a position
    QList<Unit> units;

    Prepared(const QString& text, const QStringList& paths) : spaced(text), mayBreak(text.size() + 1, false)
    {
        const qsizetype size = text.size();
        for (const Path& path : pathsIn(text, paths)) {
            Unit unit{path, path.start, path.end};
            while (unit.from > 0 && !text[unit.from - 1].isSpace())
                --unit.from;
            while (unit.to < size && !text[unit.to].isSpace())
                ++unit.to;
            for (qsizetype at = unit.from; at < unit.to; ++at)
                spaced[at] = joined(text[at]);
            units << unit;
        }
        QTextBoundaryFinder lines(QTextBoundaryFinder::Line, spaced);
        for (qsizetype at = lines.toNextBoundary(); at > 0 && at < size; at = lines.toNextBoundary())
            mayBreak[at] = true;
    }

    // The unit laid out whole.
    QString whole(const Unit& unit) const
    {
        QString out;
        for (qsizetype at = unit.from; at < unit.to; ++at) {
            if (at > unit.from && mayBreak[at])
                out += kJoiner;
            out += spaced[at];
        }
        return out;
    }
};

// The width of a text on one line.
qreal naturalWidth(const QString& text, const QFont& font)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    return line.isValid() ? line.naturalTextWidth() : 0;
}

// The width a line needs for the unit to stand whole on it.
qreal wholeWidthOf(const Prepared& prepared, const Unit& unit, const QFont& font)
{
    return naturalWidth(prepared.whole(unit), font) + MessageText::kSpare;
}
} // namespace

struct MessageText::Laid {
    qreal width = -1;
    QString source; // the label's text this was laid out from
    QString text;   // what is laid out
    // Position in the layout -> position in the label's text, and back.
    QList<qsizetype> toSource;
    QList<qsizetype> toLaid;
    QTextLayout layout;
    qreal height = 0;
    qreal widest = 0; // the widest line's text
};

MessageText::MessageText(const QString& text, const QStringList& paths, QWidget* parent)
    : QLabel(parent), m_pathTexts(paths)
{
    setTextFormat(Qt::PlainText);
    setText(text);
    setWordWrap(true);
    // The label's own selection would lay the text out its own way.
    setTextInteractionFlags(Qt::NoTextInteraction);
    QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setSelectable(true);
}

MessageText::~MessageText() = default;

void MessageText::setSelectable(bool selectable)
{
    m_selectable = selectable;
    setFocusPolicy(selectable ? Qt::ClickFocus : Qt::NoFocus);
    if (selectable)
        setCursor(Qt::IBeamCursor);
    else
        unsetCursor();
    m_anchor = m_cursor = 0;
    update();
}

std::unique_ptr<MessageText::Laid> MessageText::layOut(qreal width, bool wrapAnywhere) const
{
    auto laid = std::make_unique<Laid>();
    laid->width = width;
    laid->source = text();
    const QString& source = laid->source;
    const qsizetype size = source.size();

    const Prepared prepared(source, m_pathTexts);
    const QString& spaced = prepared.spaced;
    const QList<bool>& mayBreak = prepared.mayBreak;

    // A unit that fits the line is joined throughout; one that does not may
    // break after the slashes of its path, and nowhere else.
    QList<char> marks(size + 1, None);
    for (const Unit& unit : prepared.units) {
        const bool whole = width >= 0 && wholeWidthOf(prepared, unit, font()) <= width;
        const Path& path = unit.path;
        for (qsizetype at = unit.from + 1; at < unit.to; ++at) {
            const bool afterSlash = !whole && at > path.start + path.lead && at < path.end &&
                                    source[at - 1] == QLatin1Char('/');
            if (afterSlash)
                marks[at] = mayBreak[at] ? None : Break;
            else if (mayBreak[at])
                marks[at] = Join;
        }
    }

    for (qsizetype at = 0; at <= size; ++at) {
        if (marks[at] != None) {
            laid->text += marks[at] == Join ? kJoiner : kBreakHere;
            laid->toSource << at;
        }
        laid->toLaid << laid->text.size();
        if (at < size) {
            laid->text += spaced[at];
            laid->toSource << at;
        }
    }
    laid->toSource << size;

    QTextOption option(QStyle::visualAlignment(layoutDirection(), alignment() & Qt::AlignHorizontal_Mask));
    option.setWrapMode(wrapAnywhere ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::WordWrap);
    option.setTextDirection(layoutDirection());
    laid->layout.setText(laid->text);
    laid->layout.setFont(font());
    laid->layout.setTextOption(option);
    laid->layout.beginLayout();
    for (QTextLine line = laid->layout.createLine(); line.isValid(); line = laid->layout.createLine()) {
        line.setLineWidth(qMax<qreal>(width, 0));
        line.setPosition(QPointF(0, laid->height));
        laid->height += line.height();
        laid->widest = qMax(laid->widest, line.naturalTextWidth());
    }
    laid->layout.endLayout();
    return laid;
}

const MessageText::Laid& MessageText::laidOut() const
{
    const qreal width = textRect().width();
    if (!m_laid || m_laid->width != width || m_laid->source != text())
        m_laid = layOut(width);
    return *m_laid;
}

QRect MessageText::textRect() const
{
    return contentsRect().adjusted(margin(), margin(), -margin(), -margin());
}

QPointF MessageText::origin() const
{
    const QRect r = textRect();
    const qreal height = laidOut().height;
    qreal y = r.top();
    if (alignment() & Qt::AlignVCenter)
        y += (r.height() - height) / 2;
    else if (alignment() & Qt::AlignBottom)
        y += r.height() - height;
    return QPointF(r.left(), y);
}

int MessageText::extraWidth() const
{
    const QMargins m = contentsMargins();
    return m.left() + m.right() + 2 * margin();
}

int MessageText::extraHeight() const
{
    const QMargins m = contentsMargins();
    return m.top() + m.bottom() + 2 * margin();
}

int MessageText::heightForWidth(int width) const
{
    return int(std::ceil(layOut(width - extraWidth())->height)) + extraHeight();
}

int MessageText::minimumTextWidth() const
{
    // The widest word, or piece of a path between its slashes; a path that
    // fits a box of the usual width is kept whole, and the box grows for it.
    const QScreen* shown = screen();
    const qreal usual = qMin(500, shown ? shown->availableGeometry().width() / 2 : 500);
    return int(std::ceil(qMax(layOut(0, false)->widest, wholeWidthWithin(usual))));
}

qreal MessageText::wholeWidthWithin(qreal limit) const
{
    qreal widest = 0;
    const Prepared prepared(text(), m_pathTexts);
    for (const Unit& unit : prepared.units)
        if (const qreal whole = wholeWidthOf(prepared, unit, font()); whole <= limit)
            widest = qMax(widest, whole);
    return widest;
}

qreal MessageText::wholeWidth(const QString& path) const
{
    qreal widest = 0;
    const QString source = text();
    const Prepared prepared(source, m_pathTexts);
    for (const Unit& unit : prepared.units)
        if (QStringView(source).sliced(unit.path.start, unit.path.end - unit.path.start) == path)
            widest = qMax(widest, wholeWidthOf(prepared, unit, font()));
    return widest;
}

QSize MessageText::minimumSizeHint() const
{
    const int width = minimumTextWidth() + extraWidth();
    return QSize(width, heightForWidth(width));
}

QSize MessageText::sizeHint() const
{
    // The width a word-wrapped label takes for its text (about 80 characters,
    // halved while the text would take few lines), so that the box is as wide
    // as it is for any text; wider only where a path needs it.
    const int lineSpacing = fontMetrics().lineSpacing();
    qreal width = qMin(fontMetrics().averageCharWidth() * 80, maximumWidth());
    auto laid = layOut(width);
    if (laid->height < 4 * lineSpacing && laid->widest > width / 2) {
        width /= 2;
        laid = layOut(width);
        if (laid->height < 2 * lineSpacing && laid->widest > width / 2) {
            width /= 2;
            laid = layOut(width);
        }
    }
    // Room for each path that stands whole on a line of that width, and for
    // one that the spare alone kept off it: the width given is then one at
    // which the layout keeps them whole by its own measure.
    const qreal needed = qMax(laid->widest, wholeWidthWithin(width + kSpare));
    const int wide = qMax(int(std::ceil(needed)), minimumTextWidth()) + extraWidth();
    return QSize(wide, heightForWidth(wide));
}

QStringList MessageText::lines() const
{
    const Laid& laid = laidOut();
    QStringList out;
    for (int i = 0; i < laid.layout.lineCount(); ++i) {
        const QTextLine line = laid.layout.lineAt(i);
        const qsizetype from = laid.toSource[line.textStart()];
        const qsizetype to = laid.toSource[line.textStart() + line.textLength()];
        out << laid.source.mid(from, to - from);
    }
    return out;
}

QString MessageText::selection() const
{
    const QString source = text();
    const qsizetype from = qBound(qsizetype(0), qMin(m_anchor, m_cursor), source.size());
    const qsizetype to = qBound(qsizetype(0), qMax(m_anchor, m_cursor), source.size());
    return source.mid(from, to - from);
}

qsizetype MessageText::positionAt(const QPoint& point) const
{
    const Laid& laid = laidOut();
    const int count = laid.layout.lineCount();
    if (count == 0)
        return 0;
    const QPointF at = QPointF(point) - origin();
    int i = 0;
    while (i < count - 1 && at.y() >= laid.layout.lineAt(i).rect().bottom())
        ++i;
    const int cursor = laid.layout.lineAt(i).xToCursor(at.x());
    return laid.toSource[qBound(qsizetype(0), qsizetype(cursor), laid.text.size())];
}

void MessageText::copy() const
{
    const QString selected = selection();
    if (!selected.isEmpty())
        QGuiApplication::clipboard()->setText(selected);
}

void MessageText::selectAll()
{
    m_anchor = 0;
    m_cursor = text().size();
    update();
}

void MessageText::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const Laid& laid = laidOut();
    QList<QTextLayout::FormatRange> selections;
    if (m_anchor != m_cursor) {
        const qsizetype size = laid.source.size();
        const qsizetype from = laid.toLaid[qBound(qsizetype(0), qMin(m_anchor, m_cursor), size)];
        const qsizetype to = laid.toLaid[qBound(qsizetype(0), qMax(m_anchor, m_cursor), size)];
        QTextLayout::FormatRange range;
        range.start = int(from);
        range.length = int(to - from);
        range.format.setBackground(palette().brush(QPalette::Highlight));
        range.format.setForeground(palette().brush(QPalette::HighlightedText));
        selections << range;
    }
    painter.setPen(palette().color(foregroundRole()));
    laid.layout.draw(&painter, origin(), selections);
}

bool MessageText::event(QEvent* e)
{
    if (e->type() == QEvent::ShortcutOverride && m_selectable) {
        const auto* key = static_cast<QKeyEvent*>(e);
        if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::SelectAll)) {
            e->accept();
            return true;
        }
    }
    return QLabel::event(e);
}

void MessageText::changeEvent(QEvent* e)
{
    switch (e->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::LayoutDirectionChange:
        m_laid.reset();
        updateGeometry();
        break;
    default:
        break;
    }
    QLabel::changeEvent(e);
}

void MessageText::mousePressEvent(QMouseEvent* e)
{
    if (!m_selectable || e->button() != Qt::LeftButton) {
        QLabel::mousePressEvent(e);
        return;
    }
    m_anchor = m_cursor = positionAt(e->position().toPoint());
    m_selecting = true;
    update();
    e->accept();
}

void MessageText::mouseMoveEvent(QMouseEvent* e)
{
    if (!m_selecting) {
        QLabel::mouseMoveEvent(e);
        return;
    }
    m_cursor = positionAt(e->position().toPoint());
    update();
    e->accept();
}

void MessageText::mouseReleaseEvent(QMouseEvent* e)
{
    if (!m_selecting || e->button() != Qt::LeftButton) {
        QLabel::mouseReleaseEvent(e);
        return;
    }
    m_selecting = false;
    m_cursor = positionAt(e->position().toPoint());
    update();
    e->accept();
    // Where the system keeps a selection of its own, it gets this one.
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (m_anchor != m_cursor && clipboard->supportsSelection())
        clipboard->setText(selection(), QClipboard::Selection);
}

void MessageText::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (!m_selectable || e->button() != Qt::LeftButton) {
        QLabel::mouseDoubleClickEvent(e);
        return;
    }
    // The word under the pointer.
    const QString source = text();
    const qsizetype at = positionAt(e->position().toPoint());
    qsizetype from = at, to = at;
    while (from > 0 && source[from - 1].isLetterOrNumber())
        --from;
    while (to < source.size() && source[to].isLetterOrNumber())
        ++to;
    m_anchor = from;
    m_cursor = to;
    m_selecting = false;
    update();
    e->accept();
}

void MessageText::keyPressEvent(QKeyEvent* e)
{
    if (m_selectable && e->matches(QKeySequence::Copy)) {
        copy();
        e->accept();
    } else if (m_selectable && e->matches(QKeySequence::SelectAll)) {
        selectAll();
        e->accept();
    } else {
        QLabel::keyPressEvent(e);
    }
}

void MessageText::contextMenuEvent(QContextMenuEvent* e)
{
    if (!m_selectable) {
        QLabel::contextMenuEvent(e);
        return;
    }
    QMenu menu(this);
    QAction* copyAction = menu.addAction(QStringLiteral("&Copy"));
    copyAction->setShortcut(QKeySequence::Copy);
    copyAction->setEnabled(m_anchor != m_cursor);
    connect(copyAction, &QAction::triggered, this, [this] { copy(); });
    QAction* all = menu.addAction(QStringLiteral("Select All"));
    all->setShortcut(QKeySequence::SelectAll);
    all->setEnabled(!text().isEmpty());
    connect(all, &QAction::triggered, this, [this] { selectAll(); });
    menu.exec(e->globalPos());
    e->accept();
}
