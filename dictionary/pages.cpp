/*
 * Builds HTML pages from template files in the resources folder. Template reads each file by name
 * once and keeps it for the program's life. PageBuilder collects placeholder values, either
 * escaped or given as HTML, and fills them into its template in one pass through FillOnce when
 * page() is next asked for after a change. Text helpers escape markup characters and turn line
 * ends into <br>. The system version text can be overridden for tests, and RunsOnWindows is
 * decided from that text.
 */
#include "pages.h"

#include "applog.h"
#include "buildsettings.h"
#include "charescape.h"
#include "paths.h"

#include <QFile>
#include <QMutex>
#include <QSysInfo>

#include <algorithm>
#include <map>
#include <vector>

namespace Pages {

namespace {
// An empty text means no override is set.
QString& versionOverride()
{
    static QString text;
    return text;
}

QString templatePath(const QString& name)
{
    return Paths::resourcesFolder() + QStringLiteral("/templates/") + name + QStringLiteral(".html");
}
} // namespace

// A missing file is cached as empty text too, so it is logged only once and never read again.
const QString& Template(const QString& name)
{
    // Node-based: the references handed out stay valid as entries are added.
    static std::map<QString, QString> cache;
    static QMutex lock;
    const QMutexLocker locker(&lock);
    const auto found = cache.find(name);
    if (found != cache.end())
        return found->second;
    QString text;
    QFile file(templatePath(name));
    if (file.open(QIODevice::ReadOnly)) {
        text = QString::fromUtf8(file.readAll());
    } else {
        // An incomplete installation: the page shows empty rather than the program stopping.
        systemLog(QStringLiteral("Page template missing: ") + file.fileName() + QStringLiteral(" (") +
                  file.errorString() + QStringLiteral(")"));
    }
    return cache.emplace(name, text).first->second;
}

const QString& StyleBlock()
{
    return Template(QStringLiteral("style"));
}

// The replace works on a copy, so the cached template keeps its @HOST@.
const QString& CreditFooter()
{
    // The link goes to the maker's host of this build.
    static const QString footer =
        QString(Template(QStringLiteral("credit"))).replace(QStringLiteral("@HOST@"), QStringLiteral(VLM_MAKER_HOST));
    return footer;
}

const QString& EmptyPage()
{
    return Template(QStringLiteral("empty"));
}

const QString& ExplanationTemplate()
{
    return Template(QStringLiteral("explanation"));
}

const QString& NoData()
{
    static const QString text = QStringLiteral("[No data]");
    return text;
}

// For example, a<"b"> becomes a&lt;&quot;b&quot;&gt;.
QString Escape(const QString& text)
{
    return escapeChars(text, {{u'&', QLatin1StringView("&amp;")},
                              {u'<', QLatin1StringView("&lt;")},
                              {u'>', QLatin1StringView("&gt;")},
                              {u'"', QLatin1StringView("&quot;")},
                              {u'\'', QLatin1StringView("&#39;")}});
}

// A CRLF pair counts as one break: "a\r\nb\rc\nd" gives "a<br>b<br>c<br>d".
QString LineEndsToBr(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r')) {
            out += QStringLiteral("<br>");
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('\n')) {
            out += QStringLiteral("<br>");
        } else {
            out += c;
        }
    }
    return out;
}

// Escaping comes first so that the inserted <br> tags are not escaped themselves.
QString TextToHtml(const QString& text)
{
    return LineEndsToBr(Escape(text));
}

// NoData is plain text, so a value that is only empty after escaping still shows "[No data]".
QString OrNoData(const QString& value)
{
    return value.isEmpty() ? NoData() : value;
}

// Each one-time fill replaces one occurrence of its placeholder, in the order given; later
// occurrences beyond the values stay as written. Inserted values are never searched again.
QString FillOnce(const QString& text, const QList<Fill>& fills)
{
    // Per placeholder the values still to place, in the order given.
    struct Pending {
        QString placeholder;
        QList<QString> values;
        qsizetype next = 0;
        bool everywhere = false;
    };
    std::vector<Pending> pending;
    for (const Fill& f : fills) {
        if (f.placeholder.isEmpty())
            continue;
        auto it = std::find_if(pending.begin(), pending.end(),
                               [&f](const Pending& p) { return p.placeholder == f.placeholder; });
        if (it == pending.end()) {
            pending.push_back({f.placeholder, {}, 0, false});
            it = pending.end() - 1;
        }
        if (it->everywhere)
            continue;
        // An everywhere fill drops the one-time values gathered before it, and any later fills for
        // that placeholder are ignored.
        if (f.everywhere) {
            it->everywhere = true;
            it->values = {f.value};
            it->next = 0;
        } else {
            it->values.append(f.value);
        }
    }
    if (pending.empty())
        return text;
    // Every placeholder starts with a character that is rare in a template:
    // jump from one of those to the next.
    QString starts;
    for (const Pending& p : pending)
        if (!starts.contains(p.placeholder.front()))
            starts += p.placeholder.front();

    QString out;
    out.reserve(text.size() + text.size() / 2);
    qsizetype copied = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        if (!starts.contains(text.at(i))) {
            ++i;
            continue;
        }
        // The longest placeholder with values left wins at this position: with "@name" and
        // "@names" both pending, the text "@names" takes "@names".
        Pending* best = nullptr;
        for (Pending& p : pending) {
            const bool left = p.everywhere || p.next < p.values.size();
            if (left && (!best || p.placeholder.size() > best->placeholder.size()) &&
                QStringView(text).mid(i).startsWith(p.placeholder))
                best = &p;
        }
        if (!best) {
            ++i;
            continue;
        }
        // Copies the unchanged text since the last replacement.
        out += QStringView(text).mid(copied, i - copied);
        out += best->everywhere ? best->values.front() : best->values.at(best->next++);
        i += best->placeholder.size();
        copied = i;
    }
    // Copies whatever follows the last replacement.
    out += QStringView(text).mid(copied);
    return out;
}

// Every page gets the style block at the first @css; further @css occurrences stay as written.
PageBuilder::PageBuilder(const QString& pageTemplate) : m_template(pageTemplate)
{
    m_fills.append({QStringLiteral("@css"), StyleBlock(), false});
}

// The HTML is inserted as given. Marking the page stale makes page() fill the template again.
PageBuilder& PageBuilder::setHtml(const QString& placeholder, const QString& html)
{
    m_fills.append({placeholder, html, false});
    m_filled = false;
    return *this;
}

PageBuilder& PageBuilder::set(const QString& placeholder, const QString& value)
{
    return setHtml(placeholder, Escape(value));
}

PageBuilder& PageBuilder::setText(const QString& placeholder, const QString& value)
{
    return setHtml(placeholder, TextToHtml(value));
}

PageBuilder& PageBuilder::setOrNoData(const QString& placeholder, const QString& value)
{
    return setHtml(placeholder, OrNoData(Escape(value)));
}

PageBuilder& PageBuilder::setTextOrNoData(const QString& placeholder, const QString& value)
{
    return setHtml(placeholder, OrNoData(TextToHtml(value)));
}

PageBuilder& PageBuilder::setEverywhere(const QString& placeholder, const QString& value)
{
    m_fills.append({placeholder, Escape(value), true});
    m_filled = false;
    return *this;
}

PageBuilder& PageBuilder::footer()
{
    return setHtml(QStringLiteral("@copyright"), CreditFooter());
}

// The page is built lazily and cached. The returned reference sees the rebuilt text after a later
// change and call.
const QString& PageBuilder::page() const
{
    if (!m_filled) {
        m_page = FillOnce(m_template, m_fills);
        m_filled = true;
    }
    return m_page;
}

// Setting an empty text removes the override and gives the real product name again.
QString SystemVersionText()
{
    if (!versionOverride().isEmpty())
        return versionOverride();
    return QSysInfo::prettyProductName();
}

void SetSystemVersionTextForTesting(const QString& text)
{
    versionOverride() = text;
}

// The check reads the possibly overridden text, so a test can make it true on any system.
bool RunsOnWindows()
{
    return SystemVersionText().contains(QLatin1String("Windows"));
}

} // namespace Pages
