#pragma once
// Dictionary item ids ("db", "dbs" or "dbu", "@", the entry's row id) and
// what a window does with a picked search row.

#include <QSize>
#include <QString>

class QWidget;
class wSearch;

struct DictionaryItemId {
    QString source;     // the text before "@" (the whole id when it has none)
    qint64 entryId = 0; // the text after "@" as an integer; 0 when it is none
    bool isNewEntry() const { return entryId == -1; }
};

DictionaryItemId ParseDictionaryItemId(const QString& tag);

// Runs the dictionary editor modally for a new entry of the writer's own.
void OpenNewEntryEditor(QWidget* parent);
// Entry id -1: the editor for a new entry (nullptr returned); otherwise a
// new dictionary window on the tag, shown.
wSearch* OpenDictionaryHit(const QString& tag, QWidget* editorParent);
// Shows the one search results window with the text in its own field (its
// live search held back) and the text's hits in its list.
void ShowSearchResults(const QString& text);

// Places a window in the middle of the main screen.
void CenterOnMainScreen(QWidget* window);
// What the program's windows share: name, title, a white background, the
// first size and the smallest one.
void SetUpWindow(QWidget* window, const QString& name, const QString& title, QSize size, QSize minimum);
// A label of the dictionary windows: black text on their white background.
class QLabel;
QLabel* MakeWindowLabel(QWidget* parent, const char* name, const QString& text, int pointSize, bool bold);
