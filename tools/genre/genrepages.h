#pragma once
// The pages of the Genre tool: the explanation page of each genre dimension
// (built from the choice on screen) and the five leaf genre clover, the
// summary page of the stored choice. Each builder reads its reference rows
// afresh; a read that fails shows "Error: " and its part of the page reads
// "[No data]", as a missing row does. Values go in unescaped, each
// placeholder at its first occurrence, in the order given here.

#include "projectstate.h"

#include <QHash>
#include <QString>
#include <optional>

struct QueryResult;

namespace GenrePages {

// A genre page template; its fixed source links point at this build's host.
QString Template(const QString& name);
// The overview of the content genres on the maker's site.
QString OverviewAddress();

// The four-core framework's explanation of each core, line ends as "<br>";
// of two rows with one core the later one counts.
using CoreTexts = QHash<QString, QString>;
CoreTexts ReadCoreTexts();

// The content genre section of a page: the genre of the row (none: every
// part reads "[No data]" and the source link goes to the overview).
QString PrepareGenreContent(const QueryResult& rows, const CoreTexts& cores, const QString& page);

// Explanation pages; the empty text when nothing is chosen.
QString Content(qint64 genreId);
QString Time(int index);
QString Structure(int index);
QString Reality(int index);
// The style page: a category (its index and caption as shown) and a medium
// (the id its row carries), each of them perhaps not chosen.
QString Style(int categoryIndex, const QString& categoryCaption, std::optional<qint64> mediumId);

// Sections of the summary page.
QString PrepareGenreContentSub(const QueryResult& rows, const QString& captionGlobal, const QString& page);
QString PrepareGenreTime(const QueryResult& rows, const QString& timeFrame, const QString& page);
QString PrepareGenreStructure(const QueryResult& rows, const QString& page);
QString PrepareGenreStyleCategory(const QueryResult& rows, const QString& page);
QString PrepareGenreStyleMedium(const QueryResult& rows, const QString& page);
QString PrepareGenreReality(const QueryResult& rows, const QString& page);

// What the summary page prints besides the reference rows.
struct SummaryInput {
    bool ideaChosen = false;   // a row is selected in the current-project chooser
    QString idea;              // its title
    QString whatif;            // the chooser's summary of the idea
    qint64 projectId = 0;      // the project whose stored sub-genre is printed
    ProjectState stored;       // the stored genre choice
    QString timeFrame;         // the time-frame text as it stands on screen
    QString comment;           // the reality comment; empty when the field is empty
};
QString Summary(const SummaryInput& in);

} // namespace GenrePages
