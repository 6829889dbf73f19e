#include "searchadapter.h"

#include "globals.h"

namespace {
std::function<QList<DictionaryHit>(const QString&)>& testSearch()
{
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
    for (auto it = records.crbegin(); it != records.crend(); ++it)
        hits.append({it->item.toString(), it->id.toString()});
    return hits;
}

void setSearchDictionaryForTesting(std::function<QList<DictionaryHit>(const QString&)> search)
{
    testSearch() = std::move(search);
}
