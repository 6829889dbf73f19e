#pragma once
// The one place where the dictionary's windows get their search hits from.
// It hands the text to the dictionary search and returns the hits best
// first; the search field and the results window know nothing else of it.

#include <QList>
#include <QString>
#include <functional>

struct DictionaryHit {
    QString caption; // the entry's caption
    QString itemId;  // dictionary item id: "db" or "dbu", "@", the row id
};

// Hits for a text, best first. Each database that fails shows "Error: "
// with its message once; the hits of the other one are still returned.
QList<DictionaryHit> searchDictionary(const QString& text);

// Lets a test decide the hits; an empty function restores the real search.
void setSearchDictionaryForTesting(std::function<QList<DictionaryHit>(const QString&)> search);
