// Calendar export of the utility object: appointment lines to an iCalendar
// text, and the same n-th weekday of a date in another month.

#include "apperror.h"
#include "buildsettings.h"
#include "globals.h"
#include "myfunctions.h"

namespace {

const QString kEol = QStringLiteral("\n");

// Reads YYYY-MM-DD or YYYY-MM-DD HH:MM:SS field by field, so a local time that
// a daylight-saving change skips still reads as written.
bool readSqlDate(const QString& text, QDate& date, QTime& time)
{
    date = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        return false;
    if (text.size() == 10) {
        time = QTime(0, 0, 0);
        return true;
    }
    if (text.size() != 19 || text.at(10) != QLatin1Char(' '))
        return false;
    time = QTime::fromString(text.mid(11), QStringLiteral("HH:mm:ss"));
    return time.isValid();
}

} // namespace

QString MyFunctions::TransformICS(const QString& sqlDate) const
{
    QDate d;
    QTime t;
    if (!readSqlDate(sqlDate, d, t))
        throw AppError(("Not a date in SQL form: " + sqlDate.left(40)).toStdString());
    QString out = QString::number(d.year()) + AddNull(d.month(), 2) + AddNull(d.day(), 2);
    if (sqlDate.size() > 8)
        out += QLatin1Char('T') + AddNull(t.hour(), 2) + AddNull(t.minute(), 2) + AddNull(t.second(), 2);
    return out;
}

QString MyFunctions::WordWrapICS(const QString& text) const
{
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
    t.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    t.replace(QLatin1Char('\r'), QStringLiteral("\\n"));
    // Folded by characters (code points), never inside one.
    QList<uint> chars = t.toUcs4();
    for (qsizetype limit = 75; chars.size() >= limit; limit += 75) {
        chars.insert(limit, uint(' '));
        chars.insert(limit, uint('\n'));
    }
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(chars.constData()), chars.size());
}

QString MyFunctions::ExportICS(const QStringList& lines, const QString& calendarName, const QString& mode) const
{
    QString fileName = calendarName;
    for (QChar c : {QLatin1Char('/'), QLatin1Char(','), QLatin1Char('('), QLatin1Char(')'), QLatin1Char(' ')})
        fileName.remove(c);
    fileName = SafeFileName(fileName, QString()) + QStringLiteral(".ics");

    QString cal = QStringLiteral("BEGIN:VCALENDAR") + kEol + QStringLiteral("VERSION:2.0") + kEol +
                  QStringLiteral("X-WR-CALNAME:") + calendarName + kEol +
                  QStringLiteral("PRODID:https://" VLM_MAKER_HOST "/vellumory/") + kEol +
                  QStringLiteral("METHOD:PUBLISH") + kEol;
    for (const QString& line : lines) {
        QStringList f = line.split(QLatin1Char('\t'));
        if (f.size() < 7)
            throw AppError("An appointment line needs seven fields separated by tabs");
        if (f[5].compare(QLatin1String("Training"), Qt::CaseInsensitive) == 0)
            f[2] = f[5] + QStringLiteral(": ") + f[2];
        const QString start = TransformICS(f[0]);
        const bool allDay = f[1].isEmpty();
        const QString end = allDay ? QString() : TransformICS(f[1]);
        const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmss")) +
                              QLatin1Char('Z');
        cal += QStringLiteral("BEGIN:VEVENT") + kEol;
        cal += QStringLiteral("UID:") + f[6] + kEol;
        cal += QStringLiteral("LOCATION:") + f[3] + kEol;
        cal += QStringLiteral("SEQUENCE:1") + kEol;
        cal += QStringLiteral("SUMMARY:") + f[2] + kEol;
        cal += WordWrapICS(QStringLiteral("DESCRIPTION:") + f[4]) + kEol;
        cal += QStringLiteral("CLASS:PUBLIC") + kEol;
        if (!allDay) {
            cal += QStringLiteral("DTSTART;TZID=Europe/Berlin:") + start + kEol;
            cal += QStringLiteral("DTEND;TZID=Europe/Berlin:") + end + kEol;
        } else {
            // The line declares a date value, so it gets the date alone.
            cal += QStringLiteral("DTSTART;VALUE=DATE:") + start.section(QLatin1Char('T'), 0, 0) + kEol;
        }
        cal += QStringLiteral("DTSTAMP:") + stamp + kEol;
        cal += QStringLiteral("END:VEVENT") + kEol;
    }
    cal += QStringLiteral("END:VCALENDAR");

    if (mode.compare(QLatin1String("Export"), Qt::CaseInsensitive) == 0) {
        ExportTextdatei(cal, fileName);
        return fileName.chopped(4);
    }
    if (mode.compare(QLatin1String("Stream"), Qt::CaseInsensitive) == 0)
        Globals::PlainBox(QStringLiteral("Hoppla - noch zu programmieren (Kalenderexport als Abo)"));
    else
        Globals::PlainBox(QStringLiteral("Ooops - diese Wahl kenne ich nicht: ") + mode);
    return {};
}

int MyFunctions::GetNthWeekOfMonth(const QDateTime& date) const
{
    return (date.date().day() - 1) / 7 + 1;
}

QDateTime MyFunctions::GetNthWeekdayOfMonth(const QDateTime& date, const QDateTime& target) const
{
    const int n = GetNthWeekOfMonth(date);
    const QDate first(target.date().year(), target.date().month(), 1);
    const int b = first.dayOfWeek();
    const int c = date.date().dayOfWeek();
    const int day = c >= b ? c - b + 1 : c - b + 8;
    // Weeks are stepped in calendar days, not in seconds, so the time of day
    // stays put across a daylight-saving change.
    QDateTime out = target;
    out.setDate(first.addDays(day - 1 + 7 * (n - 1)));
    return out;
}
