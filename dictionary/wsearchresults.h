#pragma once
// The search results window: every hit of a text, best first; selecting a
// row opens a dictionary window. There is at most one: shared() gives the
// open one or makes a new one, and closing it ends it.

#include "anchors.h"

#include <QWidget>

class ctSearch;
class LogoCanvas;
class QLabel;
class QListWidget;

class wSearchResults : public QWidget {
    Q_OBJECT
public:
    static wSearchResults* shared();

    LogoCanvas* cnvIcon = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* lblHeadline = nullptr;
    QListWidget* lbSearch = nullptr;
    ctSearch* ctSearch1 = nullptr;

public slots:
    // Fills the list with the hits of the text; no row is selected.
    void SearchItem(const QString& text);
    // What the windows do on Enter in their search field: shows this window
    // in front, puts the text into its own field without searching there,
    // and lists the hits.
    void ShowResults(const QString& text);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    explicit wSearchResults(QWidget* parent = nullptr);

    void lbSearch_SelectionChanged();
    void ctSearch1_PerformSearch();
    void ctSearch1_Pressed(const QString& text);

    Anchors m_anchors{QSize(800, 600)};
};
