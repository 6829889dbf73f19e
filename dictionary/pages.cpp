#include "pages.h"

#include "buildsettings.h"

#include <QStringList>
#include <QSysInfo>

namespace Pages {

namespace {
QString rule(const char* selector, std::initializer_list<const char*> declarations)
{
    QString r = QString::fromUtf8(selector) + QStringLiteral(" {\n");
    for (const char* d : declarations)
        r += QLatin1Char('\t') + QString::fromUtf8(d) + QLatin1Char('\n');
    return r + QStringLiteral("}\n");
}

QString& versionOverride()
{
    static QString text;
    return text;
}
} // namespace

const QString& StyleBlock()
{
    static const QString block = QStringLiteral("<style>\n")
        + rule("body", {"font-family:\"system-ui\";"})
        + rule("h1", {"color:#1A4770;", "font-size:1.3em;", "font-weight:bold;", "padding-top:5px;", "padding-bottom:5px;"})
        + rule("h2", {"color:#1A4770;", "font-weight:bold;", "font-size:1.1em;", "padding-top:5px;", "padding-bottom:5px;"})
        + rule("h3", {"color:black;", "font-weight:bold;", "font-size:1em;", "padding-top:5px;", "padding-bottom:5px;"})
        + rule("p, ul, ol", {"color:black;", "font-size:0.9em;", "line-height: 150%;"})
        + rule(".left", {"float: left;", "width: 80px;", "margin-right: 10px;", "margin-bottom: 5px;"})
        + rule(".small", {"color:black;", "font-size:0.8em;"})
        + rule(".imgRight", {"float: right;", "border: thin solid #666;", "margin-top: 0px;", "margin-right: 0px;",
                             "margin-bottom: 10px;", "margin-left: 10px;"})
        + QStringLiteral("</style>");
    return block;
}

const QString& CreditFooter()
{
    static const QString footer = QStringLiteral("<div class=\"small\"><center>Written with <a href=\"https://")
        + QStringLiteral(VLM_MAKER_HOST)
        + QStringLiteral("/vellumory/index.php\">Vellumory</a><br>Happy writing!</center></div>");
    return footer;
}

const QString& EmptyPage()
{
    static const QString page = QStringLiteral("<html><head></head><body></body></html>");
    return page;
}

const QString& ExplanationTemplate()
{
    static const QString page = QStringList{
        QStringLiteral("<!DOCTYPE html>"),
        QStringLiteral("<html lang=\"en\">"),
        QStringLiteral("<head>"),
        QStringLiteral("<meta charset=\"utf-8\">"),
        QStringLiteral("@css"),
        QStringLiteral("</head>"),
        QStringLiteral("<body>"),
        QStringLiteral("<h1>@caption</h1>"),
        QStringLiteral("@content"),
        QStringLiteral("</body>"),
        QStringLiteral("</html>"),
    }.join(QLatin1Char('\n'));
    return page;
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
