/*
 * Turns the shell's dictionary search into DictionaryHit lists and shows them in list widgets. A
 * test can replace the search through the static function that searchDictionary checks first.
 */
#include "searchadapter.h"

#include "formparts.h"
#include "globals.h"

#include <QListWidget>

namespace {
std::function<QList<DictionaryHit>(const QString&)>& testSearch()
{
    // This is empty until a test sets it; an empty function means the real search runs.
    static std::function<QList<DictionaryHit>(const QString&)> f;
    return f;
}

} // namespace

// The shell's scored search returns its records in ascending order of score;
// the windows want the best hit first.
QList<DictionaryHit> searchDictionary(const QString& text)
{
    if (testSearch())
        return testSearch()(text);
    const QList<ItemID> records = Globals::SearchDictionary(text);
    QList<DictionaryHit> hits;
    hits.reserve(records.size());
    // Walking backwards turns ascending score into best first: records scored 2, 5 and 9 become
    // hits 9, 5 and 2.
    for (auto it = records.crbegin(); it != records.crend(); ++it)
        hits.append({it->item.toString(), it->id.toString()});
    return hits;
}

QListWidget* makeHitList(QWidget* parent, const QString& name)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setDragDropMode(QAbstractItemView::NoDragDrop);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list->setUniformItemSizes(true);
    FormParts::showRowsOnOneLine(list);
    return list;
}

void showHits(QListWidget* list, const QList<DictionaryHit>& hits, int rowHeight)
{
    list->clear();
    QString previous;
    for (const DictionaryHit& hit : hits) {
        // Only neighbouring captions are compared, so A, A, B, A gives rows A, B, A. The first of
        // a run is kept, and it is the best one because hits come best first.
        if (hit.caption != previous) {
            auto* row = new QListWidgetItem(hit.caption, list);
            row->setData(Qt::UserRole, hit.itemId);
            row->setSizeHint(QSize(0, rowHeight));
        }
        previous = hit.caption;
    }
}

void setSearchDictionaryForTesting(std::function<QList<DictionaryHit>(const QString&)> search)
{
    testSearch() = std::move(search);
}
