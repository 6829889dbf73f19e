#pragma once
#include <QMainWindow>
#include <QPointer>
#include <QRect>
#include <QString>

#include "registry.h"



// The start window: headline, ten tool tiles, the logo, the dictionary search
// field, the footer and the menu bar. Each tile press opens a new window of
// its tool; when the window opens it runs the update check (once its first
// frame is drawn).
//
// Closing it closes none of the windows it opened: the program goes on while
// any window is open and ends with the last one (or with Quit).
//
// The dictionary's search field and windows come from a subsystem above
// the shell, through Registry::dictionary(); without it the field is absent.
class wStart : public QMainWindow {
    Q_OBJECT
public:
    explicit wStart(QWidget* parent = nullptr);

    struct Tile {
        QString viewName;     // "ImageViewer1"
        QString picture;      // "Kachel_Idea_200x200"
        QString windowClass;  // "wIdea": the key of the registered tool
        QString title;        // "Vellumory: Idea"
        QRect geometry;
    };
    // The ten tool tiles, in the order the window makes them.
    static const QList<Tile>& tiles();
    // A new, non-modal window of a tool: the registered tool's window, or an
    // empty window with the tool's title until that tool is built.
    static QWidget* openToolWindow(const QString& key, const QString& title);

    // The whole update check.
    void CheckUpdate();

    SearchField* searchControl() const { return m_search; }
    QWidget* searchResultsWindow() const { return m_searchResults; }

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private slots:
    void ctSearch1_PerformSearch();
    void ctSearch1_Pressed(const QString& text);
    void ctSearch1_HideSearchResults();

private:
    void queueCheckUpdate();

    QWidget* m_content = nullptr;
    QPointer<SearchField> m_search;
    QPointer<QWidget> m_searchResults;
    bool m_opened = false;
    bool m_checkQueued = false;
    int m_checkFallback = 0;   // timer of a window that is not drawn
};
