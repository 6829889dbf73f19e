#include "searchadapter.h"

#include "database.h"
#include "globals.h"

#include <algorithm>

namespace {
std::function<QList<DictionaryHit>(const QString&)>& testSearch()
{
    static std::function<QList<DictionaryHit>(const QString&)> f;
    return f;
}

// A caption occurrence weighs ten times one in the content; occurrences are
// counted in characters removed, so the score grows with the text's length.
const QString kScoredSearch = QStringLiteral(
    "SELECT id, caption, content, "
    "(length(LOWER(caption)) - length(REPLACE(LOWER(caption), LOWER(?), '')))*10 as v1, "
    "(length(LOWER(content)) - length(REPLACE(LOWER(content), LOWER(?), ''))) as v2 "
    "FROM Dictionary WHERE v1+v2 > 0 GROUP BY id ORDER BY v1+v2 desc;");

struct Scored {
    DictionaryHit hit;
    qint64 score;
};

void searchSource(const std::shared_ptr<Database>& db, const QString& source, const QString& text,
                  QList<Scored>& out)
{
    if (!db || !db->isOpen())
        return;
    const QueryResult r = db->select(kScoredSearch, {text, text});
    if (!r.ok) {
        Globals::ShowQueryError(r.error);
        return;
    }
    for (int i = 0; i < r.size(); ++i)
        out.append({{r.text(i, QStringLiteral("caption")), source + QLatin1Char('@') + r.text(i, QStringLiteral("id"))},
                    r.integer(i, QStringLiteral("v1")) + r.integer(i, QStringLiteral("v2"))});
}
} // namespace

// Stands in for the shell's dictionary search over the main database and the
// user dictionary (the system dictionary's copies are found by their
// built-in text); callers only ever see this function.
QList<DictionaryHit> searchDictionary(const QString& text)
{
    if (testSearch())
        return testSearch()(text);
    QList<Scored> scored;
    searchSource(Globals::db, QStringLiteral("db"), text, scored);
    searchSource(Globals::dbu, QStringLiteral("dbu"), text, scored);
    std::stable_sort(scored.begin(), scored.end(), [](const Scored& a, const Scored& b) { return a.score > b.score; });
    QList<DictionaryHit> hits;
    hits.reserve(scored.size());
    for (const Scored& s : scored)
        hits.append(s.hit);
    return hits;
}

void setSearchDictionaryForTesting(std::function<QList<DictionaryHit>(const QString&)> search)
{
    testSearch() = std::move(search);
}
