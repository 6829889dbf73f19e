/*
 * Builds the HTML pages of the genre tool from named templates and the genre reference tables.
 * Every page starts from Template, which points the template links at this build's host, and is
 * filled placeholder by placeholder on a Pages::PageBuilder. Each part comes from a read by key,
 * and an empty or failed read puts the no-data text there. The explanation pages each show one
 * choice on screen. Summary runs the Prepare functions on one builder over the project's stored
 * choice and ends with the footer. The core texts from ReadCoreTexts are passed into
 * PrepareGenreContent, which leads each core paragraph with them.
 */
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

// A read by key: at most one row. A failed read is reported and counts as
// no row, so its placeholders get their fallback texts.
QueryResult read(const QString& sql, const QVariantList& params = {})
{
    // Only this helper reports the error; the callers just see an empty result.
    QueryResult r = Globals::db->select(sql, params);
    if (!r.ok) {
        Globals::ShowQueryError(r.error);
        // Clearing the rows makes isEmpty() true, so every caller takes its fallback branch
        // without checking ok.
        r.rows.clear();
    }
    return r;
}

QString coreText(const CoreTexts& cores, const QString& core, const QString& leadIn, const QString& caption,
                 const QString& column)
{
    // A core the framework lacks reads "[No data]" above the genre's own entry.
    const QString explanation = cores.contains(core) ? cores.value(core) : noData();
    // The core text is already HTML from ReadCoreTexts, so only the sentence built here is
    // converted. For example, lead-in "The core value for ", caption "X" and column "Y" give "The
    // core value for X is: Y" under two line breaks.
    return explanation + QStringLiteral("<br><br>") +
           Pages::TextToHtml(leadIn + caption + QStringLiteral(" is: ") + column);
}

// The family of one-row pages: caption, content, description (and spectrum).
QString dimensionPage(const QString& templateName, const QString& table, int index, bool spectrum)
{
    // A negative combo index means nothing is chosen, and the page is the empty text.
    if (index < 0)
        return {};
    Pages::PageBuilder page(Template(templateName));
    // The row at combo index n is read as id n+1, so index 0 reads id 1.
    const QueryResult r = read(QStringLiteral("SELECT * FROM %1 WHERE id=?").arg(table), {index + 1});
    // @spectrum exists only on the spectrum pages, so it gets a fallback only when asked for.
    if (r.isEmpty()) {
        QStringList placeholders{QStringLiteral("@caption"), QStringLiteral("@content"),
                                 QStringLiteral("@description")};
        if (spectrum)
            placeholders << QStringLiteral("@spectrum");
        for (const QString& p : placeholders)
            page.setHtml(p, noData());
        return page;
    }
    for (int i = 0; i < r.size(); ++i) {
        // The caption is set in one line; the longer columns use setText, which the section helper
        // below uses for columns whose line ends are turned.
        page.set(QStringLiteral("@caption"), r.text(i, QStringLiteral("caption")));
        page.setText(QStringLiteral("@content"), r.text(i, QStringLiteral("content")));
        page.setText(QStringLiteral("@description"), r.text(i, QStringLiteral("description")));
        if (spectrum)
            page.setText(QStringLiteral("@spectrum"), r.text(i, QStringLiteral("spectrum")));
    }
    return page;
}

} // namespace

QString Template(const QString& name)
{
    // The shipped templates name the default host; a build for another host
    // links there instead.
    static const QString shipped = QStringLiteral("https://vellumory.example/");
    // Both strings are built once. The host comes from the VLM_MAKER_HOST build macro.
    static const QString host = QStringLiteral("https://" VLM_MAKER_HOST "/");
    QString text = Pages::Template(name);
    // Every occurrence of the shipped host is replaced; a build for the default host leaves the
    // template untouched.
    if (host != shipped)
        text.replace(shipped, host);
    return text;
}

QString OverviewAddress()
{
    // Built from the same build macro as Template's host, so the fallback link follows the build.
    return QStringLiteral("https://" VLM_MAKER_HOST "/genres-of-writing/");
}

CoreTexts ReadCoreTexts()
{
    CoreTexts cores;
    // Rows are read in id order, so for a core named twice the later row's insert overwrites the
    // earlier one. A failed read leaves the hash empty, and every core then shows the no-data
    // text.
    const QueryResult r = Globals::db->select(QStringLiteral("SELECT * FROM FourCoreFramework ORDER BY id"));
    if (!r.ok)
        Globals::ShowQueryError(r.error);
    for (int i = 0; i < r.size(); ++i)
        cores.insert(r.text(i, QStringLiteral("core")), Pages::TextToHtml(r.text(i, QStringLiteral("content"))));
    return cores;
}

void PrepareGenreContent(const QueryResult& rows, const CoreTexts& cores, Pages::PageBuilder& page)
{
    if (rows.isEmpty()) {
        // Each of these placeholders gets the no-data HTML, so no template marker stays unfilled.
        for (const char* p : {"@genre", "@question", "@corevalue", "@coreneed", "@coreemotion", "@coreevent",
                              "@conventions", "@obligatorymoments", "@controllingidea", "@subgenres"})
            page.setHtml(QLatin1String(p), noData());
        // Without a genre the source link leads to the overview of all genres.
        page.set(QStringLiteral("@urlcontentgenre"), OverviewAddress());
        return;
    }
    for (int i = 0; i < rows.size(); ++i) {
        const QString caption = rows.text(i, QStringLiteral("caption"));
        // The genre reads as "caption (category)".
        page.set(QStringLiteral("@genre"),
                 caption + QStringLiteral(" (") + rows.text(i, QStringLiteral("category")) + QStringLiteral(")"));
        page.setText(QStringLiteral("@question"), rows.text(i, QStringLiteral("question")));
        // The four cores: placeholder, the caption of the core, the column.
        const char* const coreRows[][3] = {{"@corevalue", "Core Value", "value"},
                                           {"@coreneed", "Core Need", "need"},
                                           {"@coreemotion", "Core Emotion", "emotion"},
                                           {"@coreevent", "Core Event", "event"}};
        // The core's caption serves both as the hash key and, lowercased, as the lead-in: "Core
        // Need" gives "The core need for ".
        for (const auto& core : coreRows) {
            const QString title = QLatin1String(core[1]);
            page.setHtml(QLatin1String(core[0]),
                         coreText(cores, title, QStringLiteral("The ") + title.toLower() + QStringLiteral(" for "),
                                  caption, rows.text(i, QLatin1String(core[2]))));
        }
        page.setText(QStringLiteral("@conventions"), rows.text(i, QStringLiteral("conventions")));
        page.setText(QStringLiteral("@obligatorymoments"), rows.text(i, QStringLiteral("obligatorymoments")));
        page.setText(QStringLiteral("@controllingidea"), rows.text(i, QStringLiteral("controllingidea")));
        page.setText(QStringLiteral("@subgenres"), rows.text(i, QStringLiteral("subgenres")));
        // The genre row's own url column becomes the source link.
        page.set(QStringLiteral("@urlcontentgenre"), rows.text(i, QStringLiteral("url")));
    }
}

QString Content(qint64 genreId)
{
    Pages::PageBuilder page(Template(QStringLiteral("genre_content")));
    const CoreTexts cores = ReadCoreTexts();
    // An id with no row, such as 0, takes the empty branch of PrepareGenreContent and links to the
    // overview.
    const QueryResult r = read(QStringLiteral("SELECT * FROM ContentGenre WHERE id=?"), {genreId});
    PrepareGenreContent(r, cores, page);
    return page;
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
    // The empty text is returned only when neither a category nor a medium is chosen; a page with
    // just one of them shows no-data for the other.
    if (!category && !mediumId)
        return {};
    Pages::PageBuilder page(Template(QStringLiteral("genre_style")));
    if (category) {
        page.set(QStringLiteral("@category"), categoryCaption);
        // This uses the same index-to-id mapping as dimensionPage: index n reads id n+1.
        const QueryResult r = read(QStringLiteral("SELECT * FROM StyleGenreCategory WHERE id=?"), {categoryIndex + 1});
        if (r.isEmpty())
            page.setHtml(QStringLiteral("@description"), noData());
        for (int i = 0; i < r.size(); ++i)
            page.setText(QStringLiteral("@description"), r.text(i, QStringLiteral("content")) + QLatin1Char('\n') +
                                                             r.text(i, QStringLiteral("description")));
    } else {
        page.setHtml(QStringLiteral("@category"), noData());
        page.setHtml(QStringLiteral("@description"), noData());
    }
    // Without a medium id, the default-constructed result is empty and takes the no-data branch
    // below.
    QueryResult medium;
    if (mediumId)
        medium = read(QStringLiteral("SELECT * FROM StyleGenreMedium WHERE id=?"), {*mediumId});
    if (medium.isEmpty()) {
        page.setHtml(QStringLiteral("@caption"), noData());
        page.setHtml(QStringLiteral("@content"), noData());
    }
    for (int i = 0; i < medium.size(); ++i) {
        page.set(QStringLiteral("@caption"), medium.text(i, QStringLiteral("caption")));
        page.setText(QStringLiteral("@content"), medium.text(i, QStringLiteral("content")));
    }
    return page;
}

void PrepareGenreContentSub(const QueryResult& rows, const QString& captionGlobal, Pages::PageBuilder& page)
{
    if (rows.isEmpty()) {
        // With no stored sub-genre the explanation is empty HTML, not the no-data text, so only
        // the name line says "[No data]".
        page.setHtml(QStringLiteral("@subgenre"), noData());
        page.setHtml(QStringLiteral("@sgexplanation"), QString());
        return;
    }
    for (int i = 0; i < rows.size(); ++i) {
        const QString alias = rows.text(i, QStringLiteral("alias"));
        const QString category = rows.text(i, QStringLiteral("category"));
        // The category is named only beside an alias, and only when it is
        // not the global genre's own name.
        QString text = alias;
        // For example, alias "A", category "C" and sub-genre "S" give "A: C - S". If "C" is the
        // global caption the result is "A: S", and with no alias it is just "S".
        if (!alias.isEmpty()) {
            text += QStringLiteral(": ");
            if (category != captionGlobal)
                text += category + QStringLiteral(" - ");
        }
        text += rows.text(i, QStringLiteral("subgenre"));
        page.set(QStringLiteral("@subgenre"), text);
        const QString explanation = rows.text(i, QStringLiteral("explanation"));
        page.setHtml(QStringLiteral("@sgexplanation"),
                     QStringLiteral("<p>") +
                         Pages::TextToHtml(explanation + (explanation.isEmpty() ? QString() : QStringLiteral(" ")) +
                                           QStringLiteral("Examples: ") + rows.text(i, QStringLiteral("example"))) +
                         QStringLiteral("</p>"));
    }
}

namespace {

// One summary section: the row's columns in order (a "<br>" column has its
// line ends turned), or the fallback texts when there is no row.
struct Column {
    const char* placeholder;
    const char* column;
    // When true, setText is used for the value; when false, set is used.
    bool lineEnds;
    // The fallback is inserted as HTML from UTF-8, so it may hold text before the no-data marker,
    // such as "Content: [No data]".
    const char* fallback;
};

void section(const QueryResult& rows, Pages::PageBuilder& page, std::initializer_list<Column> columns)
{
    // Each placeholder gets its fallback, so the summary has no unfilled marker for a missing row.
    if (rows.isEmpty()) {
        for (const Column& c : columns)
            page.setHtml(QLatin1String(c.placeholder), QString::fromUtf8(c.fallback));
        return;
    }
    // The reads are by key, so there is at most one row and each placeholder is set once.
    for (int i = 0; i < rows.size(); ++i)
        for (const Column& c : columns) {
            const QString value = rows.text(i, QLatin1String(c.column));
            if (c.lineEnds)
                page.setText(QLatin1String(c.placeholder), value);
            else
                page.set(QLatin1String(c.placeholder), value);
        }
}

} // namespace

void PrepareGenreTime(const QueryResult& rows, const QString& timeFrame, Pages::PageBuilder& page)
{
    section(rows, page,
            {{"@time", "caption", false, "[No data]"},
             {"@timecontent", "content", false, "Word count: [No data]"},
             {"@timedescription", "description", true, "Description: [No data]"}});
    // The time frame comes from the screen, not from the row, so it is filled even when the time
    // row is missing.
    page.setTextOrNoData(QStringLiteral("@timeframeprotagonist"), timeFrame);
}

void PrepareGenreStructure(const QueryResult& rows, Pages::PageBuilder& page)
{
    section(rows, page,
            {{"@structure", "caption", false, "[No data]"},
             {"@structurecontent", "content", false, "Content: [No data]"},
             {"@structuredescription", "description", true, "Description: [No data]"}});
}

void PrepareGenreStyleCategory(const QueryResult& rows, Pages::PageBuilder& page)
{
    section(rows, page,
            {{"@stylecategorygenre", "caption", false, "[No data]"},
             {"@stylecategorycontent", "content", false, "Content: [No data]"},
             {"@stylecategorydescription", "description", true, "Description: [No data]"}});
}

void PrepareGenreStyleMedium(const QueryResult& rows, Pages::PageBuilder& page)
{
    section(rows, page,
            {{"@stylemediumgenre", "caption", false, "[No data]"},
             {"@stylemediumcontent", "content", false, "Content: [No data]"}});
}

void PrepareGenreReality(const QueryResult& rows, Pages::PageBuilder& page)
{
    section(rows, page,
            {{"@realitygenre", "caption", false, "[No data]"},
             {"@realitycontent", "content", false, "Content: [No data]"},
             {"@realityspectrum", "spectrum", true, "[No data]"},
             {"@realitydescription", "description", true, "Description: [No data]"}});
}

QString Summary(const SummaryInput& in)
{
    Pages::PageBuilder page(Template(QStringLiteral("genre_summary")));
    // Without a chosen idea both idea fields show the no-data text instead of empty strings.
    if (in.ideaChosen) {
        page.set(QStringLiteral("@idea"), in.idea);
        page.setText(QStringLiteral("@whatif"), in.whatif);
    } else {
        page.setHtml(QStringLiteral("@idea"), noData());
        page.setHtml(QStringLiteral("@whatif"), noData());
    }
    const ProjectState& s = in.stored;
    const CoreTexts cores = ReadCoreTexts();
    // The global genre is read from the stored choice; its caption from the same state is passed
    // on so the sub-genre line can omit a category that repeats it.
    PrepareGenreContent(read(QStringLiteral("SELECT * FROM ContentGenre WHERE id=?"), {s.GenreIDGlobal}), cores, page);
    PrepareGenreContentSub(
        read(QStringLiteral("SELECT ContentGenreSub.* FROM ContentGenreSub INNER JOIN Idea ON ContentGenreSub.id = "
                            "Idea.ContentGenreSub_id WHERE ( Idea.id = ? )"),
             {in.projectId}),
        s.GenreCaptionGlobal, page);
    PrepareGenreTime(read(QStringLiteral("SELECT * FROM TimeGenre WHERE id=?"), {s.GenreTimeID}), in.timeFrame, page);
    PrepareGenreStructure(read(QStringLiteral("SELECT * FROM StructureGenre WHERE id=?"), {s.GenreStructureID}), page);
    PrepareGenreStyleCategory(
        read(QStringLiteral("SELECT * FROM StyleGenreCategory WHERE id=?"), {s.GenreStyleCategoryID}), page);
    PrepareGenreStyleMedium(read(QStringLiteral("SELECT * FROM StyleGenreMedium WHERE id=?"), {s.GenreStyleMediumID}),
                            page);
    page.setTextOrNoData(QStringLiteral("@rgcomment"), in.comment);
    PrepareGenreReality(read(QStringLiteral("SELECT * FROM RealityGenre WHERE id=?"), {s.GenreRealityID}), page);
    // The footer is added after every section has filled its placeholders.
    page.footer();
    return page;
}

} // namespace GenrePages
