#pragma once
// The pages of the Genre tool: the explanation page of each genre dimension
// (built from the choice on screen) and the five leaf genre clover, the
// summary page of the stored choice. Each builder reads its reference rows
// afresh; a read that fails shows "Error: " and its part of the page reads
// "[No data]", as a missing row does. The reference texts are plain text
// and go in escaped; a section adds its values to the page being built.

#include "projectstate.h"

#include <QHash>
#include <QString>
#include <optional>

struct QueryResult;
namespace Pages {
class PageBuilder;
}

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
void PrepareGenreContent(const QueryResult& rows, const CoreTexts& cores, Pages::PageBuilder& page);

// Explanation pages; the empty text when nothing is chosen.
QString Content(qint64 genreId);
QString Time(int index);
QString Structure(int index);
QString Reality(int index);
// The style page: a category (its index and caption as shown) and a medium
// (the id its row carries), each of them perhaps not chosen.
QString Style(int categoryIndex, const QString& categoryCaption, std::optional<qint64> mediumId);

// Sections of the summary page.
void PrepareGenreContentSub(const QueryResult& rows, const QString& captionGlobal, Pages::PageBuilder& page);
void PrepareGenreTime(const QueryResult& rows, const QString& timeFrame, Pages::PageBuilder& page);
void PrepareGenreStructure(const QueryResult& rows, Pages::PageBuilder& page);
void PrepareGenreStyleCategory(const QueryResult& rows, Pages::PageBuilder& page);
void PrepareGenreStyleMedium(const QueryResult& rows, Pages::PageBuilder& page);
void PrepareGenreReality(const QueryResult& rows, Pages::PageBuilder& page);

// What the summary page prints besides the reference rows.
struct SummaryInput {
    bool ideaChosen = false; // a row is selected in the current-project chooser
    QString idea;            // its title
    QString whatif;          // the chooser's summary of the idea
    qint64 projectId = 0;    // the project whose stored sub-genre is printed
    ProjectState stored;     // the stored genre choice
    QString timeFrame;       // the time-frame text as it stands on screen
    QString comment;         // the reality comment; empty when the field is empty
};
QString Summary(const SummaryInput& in);

} // namespace GenrePages
