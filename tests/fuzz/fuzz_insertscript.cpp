// Fuzzes the INSERT script reader. Besides crashes and sanitizer findings it
// checks two properties: a refusal always says why, and whatever the reader
// accepts, the writer writes back into a script that reads as the same rows.

#include "insertscript.h"

#include <cstdint>
#include <cstdlib>

namespace {
void check(bool ok)
{
    if (!ok)
        std::abort();
}

bool sameRows(const QList<InsertScript::Row>& a, const QList<InsertScript::Row>& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype r = 0; r < a.size(); ++r) {
        if (a[r].columns != b[r].columns || a[r].values.size() != b[r].values.size())
            return false;
        for (qsizetype c = 0; c < a[r].values.size(); ++c) {
            const QVariant& x = a[r].values[c];
            const QVariant& y = b[r].values[c];
            if (x.isNull() != y.isNull() || x.typeId() != y.typeId() || (!x.isNull() && x != y))
                return false;
        }
    }
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString table = QStringLiteral("Scenes");
    const QString script = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const InsertScript::Parsed parsed = InsertScript::parse(script, table);
    if (!parsed.ok) {
        check(!parsed.error.isEmpty() && parsed.rows.isEmpty());
        return 0;
    }
    QString again;
    for (const InsertScript::Row& row : parsed.rows) {
        check(!row.columns.isEmpty() && row.columns.size() == row.values.size());
        InsertScript::ColumnValues values;
        for (qsizetype i = 0; i < row.columns.size(); ++i)
            values.append({row.columns[i], row.values[i]});
        again += InsertScript::writeStatement(values, table);
    }
    const InsertScript::Parsed reread = InsertScript::parse(again, table);
    check(reread.ok && sameRows(parsed.rows, reread.rows));
    return 0;
}
