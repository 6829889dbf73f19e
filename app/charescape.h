#pragma once
// Writes a text again with some characters replaced, each by its own text
// from a table (an HTML escape, a cell of a tab-separated file).

#include <QLatin1StringView>
#include <QString>

#include <initializer_list>

struct CharEscape {
    char16_t c;
    QLatin1StringView replacement;
};

inline QString escapeChars(QStringView text, std::initializer_list<CharEscape> table)
{
    QString out;
    out.reserve(text.size() + text.size() / 8);
    for (const QChar c : text) {
        const CharEscape* e = table.begin();
        while (e != table.end() && e->c != c.unicode())
            ++e;
        if (e != table.end())
            out += e->replacement;
        else
            out += c;
    }
    return out;
}
