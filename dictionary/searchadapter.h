#pragma once
// The one place where the dictionary's windows get their search hits from.
// It hands the text to the dictionary search and returns the hits best
// first; the search field and the results window know nothing else of it.

#include <QList>
#include <QString>
#include <functional>

class QListWidget;
class QWidget;

struct DictionaryHit {
    QString caption; // the entry's caption
    QString itemId;  // dictionary item id: "db" or "dbu", "@", the row id
};

// Hits for a text, best first. Each database that fails shows "Error: "
// with its message once; the hits of the other one are still returned.
QList<DictionaryHit> searchDictionary(const QString& text);

// A list for hits: one row chosen at a time, nothing dragged, rows of one
// height, no sideways scrolling.
QListWidget* makeHitList(QWidget* parent, const QString& name);
// Fills the list with the hits, the item id as each row's Qt::UserRole data.
// A run of equal captions gives one row, its best hit.
void showHits(QListWidget* list, const QList<DictionaryHit>& hits, int rowHeight);

// Lets a test decide the hits; an empty function restores the real search.
void setSearchDictionaryForTesting(std::function<QList<DictionaryHit>(const QString&)> search);
