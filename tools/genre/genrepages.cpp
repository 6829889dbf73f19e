#include "genrepages.h"

#include "buildsettings.h"
#include "database.h"
#include "globals.h"
#include "pages.h"

namespace GenrePages {

namespace {

const QString& noData()
{
    return Pages::NoData();
}

QString put(const QString& page, const QString& placeholder, const QString& value)
{
    return Pages::ReplaceFirst(page, placeholder, value);
}

QString br(const QString& text)
{
    return Pages::LineEndsToBr(text);
}

// A read by key: at most one row. A failed read is reported and counts as
// no row, so its placeholders get their fallback texts.
QueryResult read(const QString& sql, const QVariantList& params = {})
{
    QueryResult r = Globals::db->select(sql, params);
    if (!r.ok) {
        Globals::ShowQueryError(r.error);
        r.rows.clear();
    }
    return r;
}

QString coreText(const CoreTexts& cores, const QString& core, const QString& leadIn, const QString& caption,
                 const QString& column)
{
    // A core the framework lacks reads "[No data]" above the genre's own entry.
    const QString explanation = cores.contains(core) ? cores.value(core) : noData();
    return br(explanation + QStringLiteral("\n\n") + leadIn + caption + QStringLiteral(" is: ") + column);
}

// The family of one-row pages: caption, content, description (and spectrum).
QString dimensionPage(const QString& templateName, const QString& table, int index, bool spectrum)
{
    if (index < 0)
        return {};
    QString page = Pages::PageBuilder(Template(templateName));
    const QueryResult r = read(QStringLiteral("SELECT * FROM %1 WHERE id=?").arg(table), {index + 1});
    QStringList placeholders{QStringLiteral("@caption"), QStringLiteral("@content"), QStringLiteral("@description")};
    if (spectrum)
        placeholders << QStringLiteral("@spectrum");
    if (r.isEmpty()) {
        for (const QString& p : placeholders)
            page = put(page, p, noData());
        return page;
    }
    for (int i = 0; i < r.size(); ++i) {
        page = put(page, QStringLiteral("@caption"), r.text(i, QStringLiteral("caption")));
        page = put(page, QStringLiteral("@content"), br(r.text(i, QStringLiteral("content"))));
        page = put(page, QStringLiteral("@description"), br(r.text(i, QStringLiteral("description"))));
        if (spectrum)
            page = put(page, QStringLiteral("@spectrum"), br(r.text(i, QStringLiteral("spectrum"))));
    }
    return page;
}

} // namespace

QString Template(const QString& name)
{
    // The shipped templates name the default host; a build for another host
    // links there instead.
    static const QString shipped = QStringLiteral("https://vellumory.example/");
    static const QString host = QStringLiteral("https://" VLM_MAKER_HOST "/");
    QString text = Pages::Template(name);
    if (host != shipped)
        text.replace(shipped, host);
    return text;
}

QString OverviewAddress()
{
    return QStringLiteral("https://" VLM_MAKER_HOST "/genres-of-writing/");
}

CoreTexts ReadCoreTexts()
{
    CoreTexts cores;
    const QueryResult r = Globals::db->select(QStringLiteral("SELECT * FROM FourCoreFramework ORDER BY id"));
    if (!r.ok)
        Globals::ShowQueryError(r.error);
    for (int i = 0; i < r.size(); ++i)
        cores.insert(r.text(i, QStringLiteral("core")), br(r.text(i, QStringLiteral("content"))));
    return cores;
}

QString PrepareGenreContent(const QueryResult& rows, const CoreTexts& cores, const QString& page)
{
    QString out = page;
    if (rows.isEmpty()) {
        for (const char* p : {"@genre", "@question", "@corevalue", "@coreneed", "@coreemotion", "@coreevent",
                              "@conventions", "@obligatorymoments", "@controllingidea", "@subgenres"})
            out = put(out, QLatin1String(p), noData());
        // Without a genre the source link leads to the overview of all genres.
        return put(out, QStringLiteral("@urlcontentgenre"), OverviewAddress());
    }
    for (int i = 0; i < rows.size(); ++i) {
        const QString caption = rows.text(i, QStringLiteral("caption"));
        out = put(out, QStringLiteral("@genre"),
                  caption + QStringLiteral(" (") + rows.text(i, QStringLiteral("category")) + QStringLiteral(")"));
        out = put(out, QStringLiteral("@question"), br(rows.text(i, QStringLiteral("question"))));
        out = put(out, QStringLiteral("@corevalue"),
                  coreText(cores, QStringLiteral("Core Value"), QStringLiteral("The core value for "), caption,
                           rows.text(i, QStringLiteral("value"))));
        out = put(out, QStringLiteral("@coreneed"),
                  coreText(cores, QStringLiteral("Core Need"), QStringLiteral("The core need for "), caption,
                           rows.text(i, QStringLiteral("need"))));
        out = put(out, QStringLiteral("@coreemotion"),
                  coreText(cores, QStringLiteral("Core Emotion"), QStringLiteral("The core emotion for "), caption,
                           rows.text(i, QStringLiteral("emotion"))));
        out = put(out, QStringLiteral("@coreevent"),
                  coreText(cores, QStringLiteral("Core Event"), QStringLiteral("The core event for "), caption,
                           rows.text(i, QStringLiteral("event"))));
        out = put(out, QStringLiteral("@conventions"), br(rows.text(i, QStringLiteral("conventions"))));
        out = put(out, QStringLiteral("@obligatorymoments"), br(rows.text(i, QStringLiteral("obligatorymoments"))));
        out = put(out, QStringLiteral("@controllingidea"), br(rows.text(i, QStringLiteral("controllingidea"))));
        out = put(out, QStringLiteral("@subgenres"), br(rows.text(i, QStringLiteral("subgenres"))));
        out = put(out, QStringLiteral("@urlcontentgenre"), rows.text(i, QStringLiteral("url")));
    }
    return out;
}

QString Content(qint64 genreId)
{
    const QString page = Pages::PageBuilder(Template(QStringLiteral("genre_content")));
    const CoreTexts cores = ReadCoreTexts();
    const QueryResult r = read(QStringLiteral("SELECT * FROM ContentGenre WHERE id=?"), {genreId});
    return PrepareGenreContent(r, cores, page);
}

QString Time(int index)
{
    return dimensionPage(QStringLiteral("genre_time"), QStringLiteral("TimeGenre"), index, false);
}

QString Structure(int index)
{
    return dimensionPage(QStringLiteral("genre_structure"), QStringLiteral("StructureGenre"), index, false);
}

QString Reality(int index)
{
    return dimensionPage(QStringLiteral("genre_reality"), QStringLiteral("RealityGenre"), index, true);
}

QString Style(int categoryIndex, const QString& categoryCaption, std::optional<qint64> mediumId)
{
    const bool category = categoryIndex >= 0;
    if (!category && !mediumId)
        return {};
    QString page = Pages::PageBuilder(Template(QStringLiteral("genre_style")));
    if (category) {
        page = put(page, QStringLiteral("@category"), categoryCaption);
        const QueryResult r = read(QStringLiteral("SELECT * FROM StyleGenreCategory WHERE id=?"), {categoryIndex + 1});
        if (r.isEmpty())
            page = put(page, QStringLiteral("@description"), noData());
        for (int i = 0; i < r.size(); ++i)
            page = put(page, QStringLiteral("@description"),
                       br(r.text(i, QStringLiteral("content")) + QLatin1Char('\n') +
                          r.text(i, QStringLiteral("description"))));
    } else {
        page = put(page, QStringLiteral("@category"), noData());
        page = put(page, QStringLiteral("@description"), noData());
    }
    QueryResult medium;
    if (mediumId)
        medium = read(QStringLiteral("SELECT * FROM StyleGenreMedium WHERE id=?"), {*mediumId});
    if (medium.isEmpty()) {
        page = put(page, QStringLiteral("@caption"), noData());
        page = put(page, QStringLiteral("@content"), noData());
    }
    for (int i = 0; i < medium.size(); ++i) {
        page = put(page, QStringLiteral("@caption"), medium.text(i, QStringLiteral("caption")));
        page = put(page, QStringLiteral("@content"), br(medium.text(i, QStringLiteral("content"))));
    }
    return page;
}

QString PrepareGenreContentSub(const QueryResult& rows, const QString& captionGlobal, const QString& page)
{
    QString out = page;
    if (rows.isEmpty()) {
        out = put(out, QStringLiteral("@subgenre"), noData());
        return put(out, QStringLiteral("@sgexplanation"), QString());
    }
    for (int i = 0; i < rows.size(); ++i) {
        const QString alias = rows.text(i, QStringLiteral("alias"));
        const QString category = rows.text(i, QStringLiteral("category"));
        // The category is named only beside an alias, and only when it is
        // not the global genre's own name.
        QString text = alias;
        if (!alias.isEmpty()) {
            text += QStringLiteral(": ");
            if (category != captionGlobal)
                text += category + QStringLiteral(" - ");
        }
        text += rows.text(i, QStringLiteral("subgenre"));
        out = put(out, QStringLiteral("@subgenre"), text);
        const QString explanation = rows.text(i, QStringLiteral("explanation"));
        out = put(out, QStringLiteral("@sgexplanation"),
                  QStringLiteral("<p>") +
                      br(explanation + (explanation.isEmpty() ? QString() : QStringLiteral(" ")) +
                         QStringLiteral("Examples: ") + rows.text(i, QStringLiteral("example"))) +
                      QStringLiteral("</p>"));
    }
    return out;
}

namespace {

// One summary section: the row's columns in order (a "<br>" column has its
// line ends turned), or the fallback texts when there is no row.
struct Column {
    const char* placeholder;
    const char* column;
    bool lineEnds;
    const char* fallback;
};

QString section(const QueryResult& rows, const QString& page, std::initializer_list<Column> columns)
{
    QString out = page;
    if (rows.isEmpty()) {
        for (const Column& c : columns)
            out = put(out, QLatin1String(c.placeholder), QString::fromUtf8(c.fallback));
        return out;
    }
    for (int i = 0; i < rows.size(); ++i)
        for (const Column& c : columns) {
            const QString value = rows.text(i, QLatin1String(c.column));
            out = put(out, QLatin1String(c.placeholder), c.lineEnds ? br(value) : value);
        }
    return out;
}

} // namespace

QString PrepareGenreTime(const QueryResult& rows, const QString& timeFrame, const QString& page)
{
    const QString out = section(rows, page,
                                {{"@time", "caption", false, "[No data]"},
                                 {"@timecontent", "content", false, "Word count: [No data]"},
                                 {"@timedescription", "description", true, "Description: [No data]"}});
    return put(out, QStringLiteral("@timeframeprotagonist"), timeFrame.isEmpty() ? noData() : br(timeFrame));
}

QString PrepareGenreStructure(const QueryResult& rows, const QString& page)
{
    return section(rows, page,
                   {{"@structure", "caption", false, "[No data]"},
                    {"@structurecontent", "content", false, "Content: [No data]"},
                    {"@structuredescription", "description", true, "Description: [No data]"}});
}

QString PrepareGenreStyleCategory(const QueryResult& rows, const QString& page)
{
    return section(rows, page,
                   {{"@stylecategorygenre", "caption", false, "[No data]"},
                    {"@stylecategorycontent", "content", false, "Content: [No data]"},
                    {"@stylecategorydescription", "description", true, "Description: [No data]"}});
}

QString PrepareGenreStyleMedium(const QueryResult& rows, const QString& page)
{
    return section(rows, page,
                   {{"@stylemediumgenre", "caption", false, "[No data]"},
                    {"@stylemediumcontent", "content", false, "Content: [No data]"}});
}

QString PrepareGenreReality(const QueryResult& rows, const QString& page)
{
    return section(rows, page,
                   {{"@realitygenre", "caption", false, "[No data]"},
                    {"@realitycontent", "content", false, "Content: [No data]"},
                    {"@realityspectrum", "spectrum", true, "[No data]"},
                    {"@realitydescription", "description", true, "Description: [No data]"}});
}

QString Summary(const SummaryInput& in)
{
    QString page = Pages::PageBuilder(Template(QStringLiteral("genre_summary")));
    if (in.ideaChosen) {
        page = put(page, QStringLiteral("@idea"), in.idea);
        page = put(page, QStringLiteral("@whatif"), br(in.whatif));
    } else {
        page = put(page, QStringLiteral("@idea"), noData());
        page = put(page, QStringLiteral("@whatif"), noData());
    }
    const ProjectState& s = in.stored;
    const CoreTexts cores = ReadCoreTexts();
    page = PrepareGenreContent(read(QStringLiteral("SELECT * FROM ContentGenre WHERE id=?"), {s.GenreIDGlobal}), cores,
                               page);
    page = PrepareGenreContentSub(
        read(QStringLiteral("SELECT ContentGenreSub.* FROM ContentGenreSub INNER JOIN Idea ON ContentGenreSub.id = "
                            "Idea.ContentGenreSub_id WHERE ( Idea.id = ? )"),
             {in.projectId}),
        s.GenreCaptionGlobal, page);
    page = PrepareGenreTime(read(QStringLiteral("SELECT * FROM TimeGenre WHERE id=?"), {s.GenreTimeID}), in.timeFrame,
                            page);
    page = PrepareGenreStructure(read(QStringLiteral("SELECT * FROM StructureGenre WHERE id=?"), {s.GenreStructureID}),
                                 page);
    page = PrepareGenreStyleCategory(
        read(QStringLiteral("SELECT * FROM StyleGenreCategory WHERE id=?"), {s.GenreStyleCategoryID}), page);
    page = PrepareGenreStyleMedium(
        read(QStringLiteral("SELECT * FROM StyleGenreMedium WHERE id=?"), {s.GenreStyleMediumID}), page);
    page = put(page, QStringLiteral("@rgcomment"), in.comment.isEmpty() ? noData() : br(in.comment));
    page = PrepareGenreReality(read(QStringLiteral("SELECT * FROM RealityGenre WHERE id=?"), {s.GenreRealityID}), page);
    return put(page, QStringLiteral("@copyright"), Pages::CreditFooter());
}

} // namespace GenrePages
