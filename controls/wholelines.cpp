#include "wholelines.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QHeaderView>
#include <QListView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTextDocument>
#include <QTextLayout>
#include <QTreeView>
#include <QtMath>

namespace {

// Space kept free between a grown widget and what lies below it.
constexpr int kGap = 6;
const char* const kRowHeightProperty = "wholeLinesRowHeight";
const char* const kWatchedProperty = "wholeLinesWatched";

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

// What the widget shows above its first line or row, and the height of one.
struct Measure {
    int chrome = 0;
    int unit = 0;
};

Measure measure(const QWidget* w)
{
    if (const auto* area = qobject_cast<const QPlainTextEdit*>(w))
        return {scrollAreaChrome(area) + qCeil(area->document()->documentMargin()), WholeLines::lineHeight(area)};
    const auto* list = qobject_cast<const QAbstractItemView*>(w);
    return {scrollAreaChrome(list) + headerHeight(list), WholeLines::rowHeight(list)};
}

// Free height below the widget inside its parent.
int roomBelow(const QWidget* w)
{
    const QWidget* parent = w->parentWidget();
    if (!parent)
        return 0;
    const QRect g = w->geometry();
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

void snap(QWidget* w)
{
    const Measure m = measure(w);
    const int content = w->height() - m.chrome;
    if (m.unit <= 0 || content <= 0)
        return;
    const int whole = content / m.unit;
    const int part = content % m.unit;
    if (part == 0)
        return;
    // The nearest whole number: a line more where it is more than half
    // shown and the room is there, else the part line goes.
    int lines = whole;
    if ((whole == 0 || 2 * part >= m.unit) && roomBelow(w) >= m.unit - part)
        lines = whole + 1;
    if (lines == 0)
        return;
    w->resize(w->width(), m.chrome + lines * m.unit);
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

// Fits a window again once the changes of its geometry have settled.
class Keeper : public QObject {
public:
    explicit Keeper(QWidget* window) : QObject(window), m_window(window)
    {
        setObjectName(QStringLiteral("WholeLinesKeeper"));
        window->installEventFilter(this);
    }

    void schedule()
    {
        if (m_pending)
            return;
        m_pending = true;
        QMetaObject::invokeMethod(this, &Keeper::run, Qt::QueuedConnection);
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
    void run()
    {
        m_pending = false;
        if (!m_window)
            return;
        for (QWidget* w : fitted(m_window)) {
            watch(w);
            snap(w);
        }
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
    }

    QPointer<QWidget> m_window;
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

int rowHeight(const QAbstractItemView* list)
{
    if (list->model() && list->model()->rowCount(list->rootIndex()) > 0)
        return list->sizeHintForRow(0);
    const int declared = list->property(kRowHeightProperty).toInt();
    // A text row as the list's style draws it.
    QStyleOptionViewItem option;
    option.initFrom(list);
    option.font = list->font();
    option.fontMetrics = list->fontMetrics();
    option.features = QStyleOptionViewItem::HasDisplay;
    option.text = QStringLiteral("Xg");
    option.decorationSize = list->iconSize();
    const int natural = list->style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), list).height();
    int spacing = 0;
    if (const auto* view = qobject_cast<const QListView*>(list))
        spacing = 2 * view->spacing();
    return qMax(declared, natural + spacing);
}

int heightForLines(const QPlainTextEdit* area, int lines)
{
    const Measure m = measure(area);
    return m.chrome + lines * m.unit;
}

int heightForRows(const QAbstractItemView* list, int rows)
{
    const Measure m = measure(list);
    return m.chrome + rows * m.unit;
}

} // namespace WholeLines
