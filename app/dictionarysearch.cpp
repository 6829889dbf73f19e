// The scored search over the explanation entries of the main database and the
// user dictionary.

#include "database.h"
#include "globals.h"

#include <algorithm>
#include <numeric>

namespace Globals {

QList<ItemID> SearchDictionary(const QString& text)
{
    // Occurrences are counted by how many characters REPLACE() removes, so a
    // hit's score is the text's length times (10 x caption hits + content hits).
    static const QString sql = QStringLiteral(
        "SELECT id, caption, content, (length(LOWER(caption)) - length(REPLACE(LOWER(caption), LOWER(?), '')))*10 "
        "as v1, (length(LOWER(content)) - length(REPLACE(LOWER(content), LOWER(?), ''))) as v2 FROM Dictionary "
        "WHERE v1+v2 > 0 GROUP BY id ORDER BY v1+v2 desc;");

    QList<ItemID> records;
    QList<qint64> scores;
    const std::pair<QString, Database*> sources[] = {{QStringLiteral("db"), db.get()},
                                                     {QStringLiteral("dbu"), dbu.get()}};
    for (const auto& [name, conn] : sources) {
        // A dictionary that did not open fails its statement like any other
        // and is reported: its hits are missing from the list.
        if (!conn)
            continue;
        Statement st(*conn, sql);
        if (!st.isValid() || !st.bind({text, text})) {
            ShowQueryError(st.error());
            continue;
        }
        while (st.next()) {
            records << ItemID{st.value(1).toString(),
                              name + QLatin1Char('@') + QString::number(st.value(0).toLongLong())};
            scores << st.value(3).toLongLong() + st.value(4).toLongLong();
        }
        if (!st.ok())
            ShowQueryError(st.error());
    }

    QList<qsizetype> order(records.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) { return scores[a] < scores[b]; });
    QList<ItemID> sorted;
    sorted.reserve(records.size());
    for (qsizetype i : order)
        sorted << records[i];
    return sorted;
}

} // namespace Globals
