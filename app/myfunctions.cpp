/*
 * Implements the shell's small string routines: zero padding, a reversible scrambler, date-shape
 * conversion and exchange-file naming. EncryptF writes each code point plus a cycling key
 * character as three digits through AddNull, and DecryptF reads three-digit groups and subtracts
 * the key in the same order, so both must step through the key identically. ExchangeFileName takes
 * its date from AbbreviatedDate and passes each piece through SafeFileName before trimming the
 * title.
 */
#include "myfunctions.h"

#include <QDir>
#include <QStandardPaths>

#include <QList>
#include <QRegularExpression>

namespace {
// Fixed key text of the scrambler; both directions use it in turn.
const QString kScrambleKey = QStringLiteral("q7#Lm2@Vx9!rT4$z");
} // namespace

QString MyFunctions::AddNull(qint64 number, int width) const
{
    const QString digits = QString::number(number);
    const int pad = width - int(digits.size());
    // A number already at least as wide comes back unpadded: AddNull(7, 3) gives "007",
    // AddNull(1234, 3) gives "1234".
    if (pad < 1)
        return digits;
    return QString(pad, QLatin1Char('0')) + digits;
}

QString MyFunctions::EncryptF(const QString& text) const
{
    QString out;
    const QList<uint> codes = text.toUcs4();
    // Starting at -1 makes the first character use key position 0, then 1, wrapping after the
    // key's last character.
    int k = -1;
    for (uint c : codes) {
        k = (k + 1) % int(kScrambleKey.size());
        out += AddNull(qint64(c) + kScrambleKey.at(k).unicode(), 3);
    }
    return out;
}

QString MyFunctions::DecryptF(const QString& text) const
{
    QString out;
    int k = -1;
    for (qsizetype pos = 0; pos < text.size(); pos += 3) {
        // The key advances for every group, skipped ones included, so later groups stay aligned
        // with the key positions EncryptF used.
        k = (k + 1) % int(kScrambleKey.size());
        const qint64 code = text.mid(pos, 3).toLongLong() - kScrambleKey.at(k).unicode();
        // A group the scrambler cannot have written gives no character.
        if (code <= 0 || code > 0x10FFFF)
            continue;
        const char32_t c = char32_t(code);
        out += QString::fromUcs4(&c, 1);
    }
    return out;
}

QString MyFunctions::TransformDate(const QString& text) const
{
    // A text with both "-" and "." is read as YYYY-MM-DD only.
    if (text.contains(QLatin1Char('-'))) {
        auto p = text.split(QLatin1Char('-'));
        if (p.size() != 3 || p[0].size() < 2 || p[1].size() != 2 || p[2].size() != 2)
            return {};
        // "24-03-05" becomes "2024", then "05.03.2024"; "5.3.2024" fails the two-digit day check
        // and gives "".
        if (p[0].size() == 2)
            p[0].prepend(QStringLiteral("20"));
        return p[2] + QLatin1Char('.') + p[1] + QLatin1Char('.') + p[0];
    }
    if (text.contains(QLatin1Char('.'))) {
        auto p = text.split(QLatin1Char('.'));
        if (p.size() != 3 || p[0].size() != 2 || p[1].size() != 2 || p[2].size() < 2)
            return {};
        if (p[2].size() == 2)
            p[2].prepend(QStringLiteral("20"));
        return p[2] + QLatin1Char('-') + p[1] + QLatin1Char('-') + p[0];
    }
    return {};
}

QString MyFunctions::ExchangeFileName(const QString& head, const QString& title, const QDateTime& when,
                                      const QLocale& locale)
{
    const QTime t = when.time();
    const QString tail = QStringLiteral("' ") + AbbreviatedDate(when.date(), locale) +
                         QStringLiteral(" %1-%2-%3.js").arg(t.hour()).arg(t.minute()).arg(t.second());
    const QString dash = QStringLiteral("-");
    const QString safeHead = SafeFileName(head, dash);
    QString safeTitle = SafeFileName(title, dash);
    const QString safeTail = SafeFileName(tail, dash);
    // Most file systems take at most 255 bytes per name.
    const qsizetype room = 255 - (safeHead + safeTail).toUtf8().size();
    while (!safeTitle.isEmpty() && safeTitle.toUtf8().size() > room) {
        safeTitle.chop(1);
        // Chops one UTF-16 unit at a time; a high surrogate left at the end is chopped too, so no
        // half pair remains.
        if (!safeTitle.isEmpty() && safeTitle.back().isHighSurrogate())
            safeTitle.chop(1);
    }
    return safeHead + safeTitle + safeTail;
}

QString MyFunctions::InDocuments(const QString& fileName)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Without a documents folder the bare name is returned.
    return folder.isEmpty() ? fileName : QDir(folder).filePath(fileName);
}

QString MyFunctions::AbbreviatedDate(const QDate& date, const QLocale& locale)
{
    QString format = locale.dateFormat(QLocale::LongFormat);
    // Drops the weekday ("dddd") with a following comma or point and spaces, so "dddd, MMMM d,
    // yyyy" becomes "MMM d, yyyy".
    format.remove(QRegularExpression(QStringLiteral("d{4}[,.]?\\s*")));
    format.replace(QStringLiteral("MMMM"), QStringLiteral("MMM"));
    return locale.toString(date, format.trimmed());
}
