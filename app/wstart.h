#pragma once
#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QString>

#include "registry.h"

class PictureView;

// The start window: headline, a tile for each registered tool that has a
// place, the logo, the dictionary search field, the footer and the menu bar.
// Each tile press opens a new window of its tool; when the window opens it
// runs the update check (once its first frame is drawn).
//
// Closing it is the menu's Quit: the tool windows have no menu bar and no
// tiles of their own, so none may stay open without it.
//
// The dictionary's search field and windows come from a subsystem above
// the shell, through Registry::dictionary(); without it the field is absent.
class wStart : public QMainWindow {
    Q_OBJECT
public:
    explicit wStart(QWidget* parent = nullptr);

    // The tile of a registered tool; nullptr for a tool without one.
    PictureView* tileOf(const QString& key) const { return m_tiles.value(key); }

    // The whole update check.
    void CheckUpdate();

    SearchField* searchControl() const { return m_search; }
    QWidget* searchResultsWindow() const { return m_searchResults; }

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private slots:
    void ctSearch1_PerformSearch();
    void ctSearch1_Pressed(const QString& text);
    void ctSearch1_HideSearchResults();

private:
    void queueCheckUpdate();

    void addTile(const ToolEntry& tool);

    QWidget* m_content = nullptr;
    QHash<QString, PictureView*> m_tiles;
    QPointer<SearchField> m_search;
    QPointer<QWidget> m_searchResults;
    bool m_opened = false;
    bool m_checkQueued = false;
    bool m_quitQueued = false;
    int m_checkFallback = 0; // timer of a window that is not drawn
};
