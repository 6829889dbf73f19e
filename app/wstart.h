#pragma once
#include <QMainWindow>
#include <QPointer>
#include <QRect>
#include <QString>

// The start window: headline, ten tool tiles, the logo, the dictionary search
// field, the footer and the menu bar. Each tile press opens a new window of
// its tool; when the window opens it runs the update check.
//
// Closing it closes none of the windows it opened: the program goes on while
// any window is open and ends with the last one (or with Quit).
//
// The dictionary's windows and search control come from a subsystem above the
// shell, through the registry, and are reached by Qt meta-object names only:
//   "ctSearch"       (the search control, made with this window as parent)
//       signals   PerformSearch(), Pressed(QString), HideSearchResults()
//       property  bool displayData
//       invokable QString selectedTag()          tag of the selected hit row
//       invokable void setSearchText(QString)    sets the search field's text
//   "wSearch"        (the dictionary window)     property QString id
//   "dlgDictEdit"    (a QDialog)                 property QString fld
//   "wSearchResults" (the search results window; one at a time)
//       a child "ctSearch1" as above, invokable void SearchItem(QString)
// A class that is not registered yet leaves its part of the window inert.
class wStart : public QMainWindow {
    Q_OBJECT
public:
    explicit wStart(QWidget* parent = nullptr);

    struct Tile {
        QString viewName;     // "ImageViewer1"
        QString picture;      // "Kachel_Idea_200x200"
        QString windowClass;  // "wIdea"
        QString title;        // "Vellumory: Idea"
        QRect geometry;
    };
    // The ten tool tiles, in the order the window makes them.
    static const QList<Tile>& tiles();
    // A new, non-modal window of a tool: the registered class, or an empty
    // window with the tool's title until that tool is built.
    static QWidget* openToolWindow(const QString& windowClass, const QString& title);

    // The whole update check.
    void CheckUpdate();

    QWidget* searchControl() const { return m_search; }
    QWidget* searchResultsWindow() const { return m_searchResults; }

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private slots:
    void ctSearch1_PerformSearch();
    void ctSearch1_Pressed(const QString& text);
    void ctSearch1_HideSearchResults();

private:
    void wireSearchControl();

    QWidget* m_content = nullptr;
    QPointer<QWidget> m_search;
    QPointer<QWidget> m_searchResults;
    bool m_opened = false;
};
