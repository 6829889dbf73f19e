#include "pages.h"

#include "applog.h"
#include "buildsettings.h"
#include "paths.h"

#include <QFile>
#include <QMutex>
#include <QSysInfo>

#include <map>

namespace Pages {

namespace {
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
        systemLog(QStringLiteral("Page template missing: ") + file.fileName() + QStringLiteral(" (")
                  + file.errorString() + QStringLiteral(")"));
    }
    return cache.emplace(name, text).first->second;
}

const QString& StyleBlock()
{
    return Template(QStringLiteral("style"));
}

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

QString ReplaceFirst(const QString& page, const QString& placeholder, const QString& value)
{
    const qsizetype at = page.indexOf(placeholder);
    if (placeholder.isEmpty() || at < 0)
        return page;
    QString out = page;
    out.replace(at, placeholder.size(), value);
    return out;
}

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

QString OrNoData(const QString& value)
{
    return value.isEmpty() ? NoData() : value;
}

PageBuilder::PageBuilder(const QString& pageTemplate)
    : m_page(ReplaceFirst(pageTemplate, QStringLiteral("@css"), StyleBlock()))
{
}

PageBuilder& PageBuilder::set(const QString& placeholder, const QString& value)
{
    m_page = ReplaceFirst(m_page, placeholder, value);
    return *this;
}

PageBuilder& PageBuilder::setText(const QString& placeholder, const QString& value)
{
    return set(placeholder, LineEndsToBr(value));
}

PageBuilder& PageBuilder::setOrNoData(const QString& placeholder, const QString& value)
{
    return set(placeholder, OrNoData(value));
}

PageBuilder& PageBuilder::setTextOrNoData(const QString& placeholder, const QString& value)
{
    return set(placeholder, OrNoData(LineEndsToBr(value)));
}

PageBuilder& PageBuilder::setEverywhere(const QString& placeholder, const QString& value)
{
    if (!placeholder.isEmpty())
        m_page.replace(placeholder, value);
    return *this;
}

PageBuilder& PageBuilder::footer()
{
    return set(QStringLiteral("@copyright"), CreditFooter());
}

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

bool RunsOnWindows()
{
    return SystemVersionText().contains(QLatin1String("Windows"));
}

} // namespace Pages
