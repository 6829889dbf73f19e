#include "wholelines.h"

#include <QAbstractItemView>
#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QHeaderView>
#include <QListView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTreeView>
#include <QtMath>

#include <utility>

namespace {

// Space kept free between a grown widget and what lies below it.
constexpr int kGap = 6;
// Rounds of fitting in a row that change a height, at most.
constexpr int kMaxRounds = 8;
const char* const kRowHeightProperty = "wholeLinesRowHeight";
const char* const kWatchedProperty = "wholeLinesWatched";
// The height the form or a layout gave the widget, and the height it was
// fitted to: each fitting starts from the given one, so that fitting again
// (another text, other lines) never drifts from it.
const char* const kGivenProperty = "wholeLinesGiven";
const char* const kFittedProperty = "wholeLinesFitted";

bool isHeader(const QWidget* w)
{
    return qobject_cast<const QHeaderView*>(w) != nullptr;
}

// The height that the frame and a horizontal scroll bar take from a scroll
// area's viewport.
int scrollAreaChrome(const QAbstractScrollArea* area)
{
    int chrome = area->height() - area->contentsRect().height();
    const QScrollBar* bar = area->horizontalScrollBar();
    const Qt::ScrollBarPolicy policy = area->horizontalScrollBarPolicy();
    if (policy == Qt::ScrollBarAlwaysOn || (policy == Qt::ScrollBarAsNeeded && bar->isVisibleTo(area)))
        chrome += bar->sizeHint().height();
    return chrome;
}

int headerHeight(const QAbstractItemView* list)
{
    const auto* tree = qobject_cast<const QTreeView*>(list);
    if (!tree || tree->isHeaderHidden())
        return 0;
    // As the tree view reserves it above its rows.
    const QHeaderView* header = tree->header();
    return qMin(qMax(header->minimumHeight(), header->sizeHint().height()), header->maximumHeight());
}

int givenHeight(QWidget* w)
{
    const QVariant fitted = w->property(kFittedProperty);
    if (!fitted.isValid() || fitted.toInt() != w->height())
        w->setProperty(kGivenProperty, w->height());
    return w->property(kGivenProperty).toInt();
}

void setFitted(QWidget* w, int height)
{
    w->setProperty(kFittedProperty, height);
    if (height != w->height())
        w->resize(w->width(), height);
}

// Free height below the widget inside its parent, were it as tall as height.
int roomBelow(const QWidget* w, int height)
{
    const QWidget* parent = w->parentWidget();
    if (!parent)
        return 0;
    const QRect g(w->pos(), QSize(w->width(), height));
    int limit = parent->height() - kGap;
    for (const QObject* o : parent->children()) {
        const auto* s = qobject_cast<const QWidget*>(o);
        if (!s || s == w || s->isWindow() || s->isHidden())
            continue;
        const QRect sg = s->geometry();
        // Beside it, or behind it (a frame drawn under the form).
        if (sg.right() < g.left() || sg.left() > g.right() || sg.top() <= g.top())
            continue;
        limit = qMin(limit, sg.top() - kGap);
    }
    return limit - (g.bottom() + 1);
}

// The height of the content to show: the whole lines (or rows) that fit in
// content, or one more where more than half of it shows (or none does) and
// the room below takes the rest. ends are the bottoms of the lines from the
// top of the content, in order; start is where the first one begins.
int nearestWhole(int content, int start, const QList<int>& ends, int room)
{
    int whole = -1; // the bottom of the last line shown whole
    int next = -1;  // the bottom of the line cut
    for (const int end : ends) {
        if (end <= content) {
            whole = end;
        } else {
            next = end;
            break;
        }
    }
    if (whole == content || next < 0)
        return whole < 0 ? content : whole;
    const int part = content - (whole < 0 ? start : whole);
    const int unit = next - (whole < 0 ? start : whole);
    if ((whole < 0 || 2 * part >= unit) && room >= next - content)
        return next;
    return whole < 0 ? content : whole;
}

// The bottoms of the lines a text area shows from the start of its text, as
// its own layout lays them out (each line as tall as the fonts that draw it,
// a fallback font of another script included), then of empty lines of the
// area's font below the text, up to the first past limit; in the
// viewport's coordinates.
QList<int> lineEnds(const QPlainTextEdit* area, int limit)
{
    QList<int> ends;
    QTextDocument* doc = area->document();
    QAbstractTextDocumentLayout* layout = doc->documentLayout();
    qreal top = doc->documentMargin();
    for (QTextBlock block = doc->firstBlock(); block.isValid(); block = block.next()) {
        if (!block.isVisible())
            continue;
        // Lays the block out where it is not yet.
        const qreal height = layout->blockBoundingRect(block).height();
        const QTextLayout* lines = block.layout();
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            // Whole pixels; a hair of rounding is no part line.
            ends << qCeil(top + line.y() + line.height() - 0.05);
            if (ends.last() > limit)
                return ends;
        }
        top += height;
    }
    const int unit = WholeLines::lineHeight(area);
    int end = ends.isEmpty() ? qCeil(top) : ends.last();
    while (unit > 0 && end <= limit) {
        end += unit;
        ends << end;
    }
    return ends;
}

void snapArea(QPlainTextEdit* area)
{
    const int given = givenHeight(area);
    const int chrome = scrollAreaChrome(area);
    const int content = given - chrome;
    if (content <= 0)
        return;
    const int room = roomBelow(area, given);
    const int start = qCeil(area->document()->documentMargin());
    const int shown = nearestWhole(content, start, lineEnds(area, content + qMax(0, room)), room);
    setFitted(area, chrome + shown);
}

void snapList(QAbstractItemView* list)
{
    const int given = givenHeight(list);
    const int chrome = scrollAreaChrome(list) + headerHeight(list);
    const int unit = WholeLines::rowHeight(list);
    const int content = given - chrome;
    if (unit <= 0 || content <= 0)
        return;
    QList<int> ends;
    for (int end = unit; end <= content + unit; end += unit)
        ends << end;
    setFitted(list, chrome + nearestWhole(content, 0, ends, roomBelow(list, given)));
}

void snap(QWidget* w)
{
    if (auto* area = qobject_cast<QPlainTextEdit*>(w))
        snapArea(area);
    else if (auto* list = qobject_cast<QAbstractItemView*>(w))
        snapList(list);
}

QList<QWidget*> fitted(QWidget* root)
{
    QList<QWidget*> out;
    const QWidget* window = root->window();
    for (QWidget* w : root->findChildren<QWidget*>()) {
        // Drop-down lists and other pop-ups are windows of their own.
        if (w->window() != window || isHeader(w))
            continue;
        if (qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QAbstractItemView*>(w))
            out << w;
    }
    return out;
}

// Fits a window again once the changes of its geometry have settled, and a
// text area again once its text has changed.
class Keeper : public QObject {
public:
    explicit Keeper(QWidget* window) : QObject(window), m_window(window)
    {
        setObjectName(QStringLiteral("WholeLinesKeeper"));
        window->installEventFilter(this);
    }

    void schedule()
    {
        m_all = true;
        post();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Resize:
        case QEvent::LayoutRequest:
            schedule();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void post()
    {
        if (m_pending)
            return;
        m_pending = true;
        QMetaObject::invokeMethod(this, &Keeper::run, Qt::QueuedConnection);
    }

    void scheduleOne(QWidget* w)
    {
        if (!m_one.contains(w))
            m_one << w;
        post();
    }

    void run()
    {
        m_pending = false;
        const QList<QPointer<QWidget>> one = std::exchange(m_one, {});
        const bool all = std::exchange(m_all, false);
        if (!m_window)
            return;
        // A text laid out anew for the height a fitting gave it (a scroll
        // bar that came or went) may ask for another height, and that one
        // for the first again: fittings that keep changing a height, each
        // set off by the one before, stop after a few rounds.
        if (m_rounds >= kMaxRounds) {
            m_rounds = 0;
            return;
        }
        bool changed = false;
        const auto fit = [&changed](QWidget* w) {
            const int before = w->height();
            snap(w);
            changed = changed || w->height() != before;
        };
        if (all) {
            for (QWidget* w : fitted(m_window)) {
                watch(w);
                fit(w);
            }
        } else {
            for (QWidget* w : one)
                if (w)
                    fit(w);
        }
        m_rounds = changed ? m_rounds + 1 : 0;
    }

    // Each widget reports its own changes: a panel may lay it out anew
    // without the window changing (a tab page shown, a container resized).
    void watch(QWidget* w)
    {
        if (w->property(kWatchedProperty).toBool())
            return;
        w->setProperty(kWatchedProperty, true);
        w->installEventFilter(this);
        // A list that gets its first rows learns their real height.
        if (auto* list = qobject_cast<QAbstractItemView*>(w); list && list->model())
            connect(list->model(), &QAbstractItemModel::rowsInserted, this, &Keeper::schedule);
        // Another text has lines of other heights: a script that another
        // font draws, with taller lines than the area's own font.
        if (auto* area = qobject_cast<QPlainTextEdit*>(w)) {
            connect(area->document(), &QTextDocument::contentsChanged, this, [this, area = QPointer(area)] {
                if (area)
                    scheduleOne(area);
            });
        }
    }

    QPointer<QWidget> m_window;
    QList<QPointer<QWidget>> m_one;
    bool m_all = false;
    int m_rounds = 0;
    bool m_pending = false;
};

} // namespace

namespace WholeLines {

void keep(QWidget* window)
{
    if (!window || window->findChild<QObject*>(QStringLiteral("WholeLinesKeeper"), Qt::FindDirectChildrenOnly))
        return;
    (new Keeper(window))->schedule();
}

void fit(QWidget* root)
{
    for (QWidget* w : fitted(root))
        snap(w);
}

void setRowHeight(QAbstractItemView* list, int height)
{
    list->setProperty(kRowHeightProperty, height);
}

int lineHeight(const QPlainTextEdit* area)
{
    // One line laid out as the text area lays out its own.
    QTextLayout layout(QStringLiteral("Xg"), area->document()->defaultFont());
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLeadingIncluded(true);
    line.setLineWidth(1000);
    layout.endLayout();
    return qCeil(line.height());
}

QSize textItemSize(const QAbstractItemView* list, const QString& text)
{
    QStyleOptionViewItem option;
    option.initFrom(list);
    option.font = list->font();
    option.fontMetrics = list->fontMetrics();
    option.features = QStyleOptionViewItem::HasDisplay;
    option.text = text;
    option.decorationSize = list->iconSize();
    return list->style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), list);
}

int rowHeight(const QAbstractItemView* list)
{
    if (list->model() && list->model()->rowCount(list->rootIndex()) > 0)
        return list->sizeHintForRow(0);
    const int declared = list->property(kRowHeightProperty).toInt();
    const int natural = textItemSize(list, QStringLiteral("Xg")).height();
    int spacing = 0;
    if (const auto* view = qobject_cast<const QListView*>(list))
        spacing = 2 * view->spacing();
    return qMax(declared, natural + spacing);
}

int heightForLines(const QPlainTextEdit* area, int lines)
{
    return scrollAreaChrome(area) + qCeil(area->document()->documentMargin()) + lines * lineHeight(area);
}

int heightForRows(const QAbstractItemView* list, int rows)
{
    return scrollAreaChrome(list) + headerHeight(list) + rows * rowHeight(list);
}

} // namespace WholeLines
