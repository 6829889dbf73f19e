#pragma once
// Lets the shell open what the subsystems above it build (the tool windows,
// the dictionary's windows and search field, the print preview) without
// linking them: each subsystem registers itself at start-up.

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

#include "pagemaker.h"

// One tool: everything the shell knows of it, written once. Its window takes
// the title from here, its panel's header the icon, and the start window
// builds the tile from icon and place.
struct ToolEntry {
    QString key;   // "wIdea": the window's object name
    QString title; // "Vellumory: Idea": the window's title
    QString icon;  // "Kachel_Idea_200x200": the picture of its tile and of its panel's header
    int tile = -1; // its tile's place on the start window, row by row from the top left; -1: none
    // A new window (which stands on its own, without a parent), loaded.
    std::function<QWidget*()> factory;
};

// The dictionary's search field as the start window embeds it.
class SearchField : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    // The dictionary item id of the selected hit; empty when none is selected.
    virtual QString selectedTag() const = 0;

signals:
    // A hit was picked.
    void PerformSearch();
    // Return in the field: search for the text in the results window.
    void Pressed(const QString& text);
    void HideSearchResults();
};

// What the start window and the explanation panel ask of the dictionary.
class DictionaryServices {
public:
    virtual ~DictionaryServices() = default;
    virtual SearchField* createSearchField(QWidget* parent) = 0;
    // A new dictionary window showing the entry of a dictionary item id.
    virtual QWidget* openEntry(const QString& itemId) = 0;
    // Runs the dictionary editor for a new entry.
    virtual void createEntry(QWidget* parent) = 0;
    // The one search results window, shown with the hits of the text.
    virtual QWidget* showSearchResults(const QString& text) = 0;
};

namespace Registry {

void registerTool(const ToolEntry& entry);
// The registered tool of the key, or nullptr.
const ToolEntry* tool(const QString& key);
QList<ToolEntry> tools();
// Forgets a tool (tests put their own in).
void unregisterTool(const QString& key);
// Opens a new, non-modal window of the tool, which lives until the writer
// closes it; an unknown key opens nothing (nullptr).
QWidget* open(const QString& key);

void setDictionary(DictionaryServices* services);
DictionaryServices* dictionary();

using PrintHandler = std::function<void(const QString& title, const QString& html)>;
// The print preview: Globals::CallPrint hands every page to it.
void setPrintHandler(PrintHandler handler);
const PrintHandler& printHandler();

// The print preview of a page made under its progress window (pagemaker.h).
using PrintMakerHandler = std::function<void(const QString& title, const PageMaker& make)>;
void setPrintMakerHandler(PrintMakerHandler handler);
const PrintMakerHandler& printMakerHandler();

} // namespace Registry
