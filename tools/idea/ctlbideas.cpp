#include "ctlbideas.h"

#include "database.h"
#include "formparts.h"
#include "globals.h"
#include "toolrecords.h"

#include <QSignalBlocker>
#include <QTreeWidget>

namespace {
constexpr int kDesignHeight = 201;
constexpr int kListHeight = 200;
constexpr int kRowHeight = 20;

// Every row is 20 high, whatever the style would make of the font, and
// shows its texts on one line.
class RowHeightDelegate : public FormParts::OneLineRows {
public:
    using OneLineRows::OneLineRows;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {OneLineRows::sizeHint(option, index).width(), kRowHeight};
    }
};
} // namespace

ctLBIdeas::ctLBIdeas(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ctLBIdeas"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_NoSystemBackground);
    resize(760, kDesignHeight);

    lbIdea = new QTreeWidget(this);
    lbIdea->setObjectName(QStringLiteral("lbIdea"));
    FormParts::setUpList(lbIdea, {QStringLiteral("Title"), QStringLiteral("Scenario"), QStringLiteral("Created"),
                                  QStringLiteral("Modified")});
    lbIdea->setItemDelegate(new RowHeightDelegate(lbIdea));
    lbIdea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // "250, *, 80,80": the scenario takes what the other three leave.
    FormParts::setColumnWidths(lbIdea, {250, 0, 80, 80});

    connect(lbIdea, &QTreeWidget::itemSelectionChanged, this, &ctLBIdeas::lbIdea_SelectionChanged);

    // The list fills itself as it opens.
    ShowIdeas();
}

void ctLBIdeas::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Follows the container's height, keeps its designed width.
    lbIdea->setGeometry(0, 0, 760, qMax(0, height() - (kDesignHeight - kListHeight)));
}

void ctLBIdeas::ShowIdeas()
{
    fill(QStringLiteral("SELECT *, strftime('%d.%m.%Y', created) AS mCreated, strftime('%d.%m.%Y', modified) AS "
                        "mModified FROM Idea ORDER BY title ASC"),
         {});
}

void ctLBIdeas::SearchIdeas(const QString& text)
{
    // Each column is read as empty text where it holds none: joined as they
    // stand, one NULL column would make the whole text NULL and hide the idea
    // from every search.
    fill(QStringLiteral("SELECT  *, strftime('%d.%m.%Y', created) AS mCreated, strftime('%d.%m.%Y', modified) AS "
                        "mModified, (IFNULL(title, '') || IFNULL(whatif, '') || IFNULL(incitingincident, '') || "
                        "IFNULL(protagonist, '')) AS What FROM Idea WHERE What LIKE ?"),
         {QStringLiteral("%") + text + QStringLiteral("%")});
}

void ctLBIdeas::selectQuietly(qint64 id)
{
    ToolRecords::selectQuietly(lbIdea, id);
}

void ctLBIdeas::fill(const QString& sql, const QVariantList& params)
{
    const QSignalBlocker quiet(lbIdea);
    lbIdea->clear();
    QList<QTreeWidgetItem*> items;
    QString error;
    const bool ok = ToolRecords::eachRow(
        sql, params,
        [&items](const Statement& st) {
            using ToolRecords::text;
            auto* item = new QTreeWidgetItem(
                {text(st, "title"), text(st, "whatif"), text(st, "mCreated"), text(st, "mModified")});
            item->setData(0, Qt::UserRole, st.value(QStringLiteral("id")).toLongLong());
            items << item;
        },
        &error);
    // The rows read before a failure are listed.
    lbIdea->addTopLevelItems(items);
    if (!ok)
        Globals::ShowQueryError(error);
}

void ctLBIdeas::lbIdea_SelectionChanged()
{
    const QList<QTreeWidgetItem*> selected = lbIdea->selectedItems();
    if (selected.isEmpty())
        emit SelChanged(-1);
    else
        emit SelChanged(Globals::RowTagValue(selected.first()->data(0, Qt::UserRole)));
}
