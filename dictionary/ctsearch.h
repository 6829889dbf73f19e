#pragma once
// The dictionary search field: a search field with a drop-down list of hits
// under it, best first, and a last row "Create new ..." (tag "db@-1"). It
// opens nothing: it raises events, and the embedding window reads the
// selected row's tag (Qt::UserRole of the row) and decides.
//
// Closed it is 22 high; open it grows to 22 per hit plus 44, up to 154, six
// whole rows under the field. Embedding windows give it no layout: it sets
// its own height and lies above the widgets under it.

#include "anchors.h"
#include "registry.h"

#include <QWidget>

class QFrame;
class QLineEdit;
class QListWidget;

class ctSearch : public SearchField {
    Q_OBJECT
    Q_PROPERTY(bool displayData READ displayData WRITE setDisplayData)
public:
    explicit ctSearch(QWidget* parent = nullptr);

    // While true, a change of the search text searches nothing and leaves
    // the list as it is (windows set it around putting a text in).
    bool displayData() const { return mDisplayData; }
    void setDisplayData(bool on) { mDisplayData = on; }

    // The dictionary item id of the selected row; empty when none is selected.
    QString selectedTag() const override;
    // Puts a text into the search field (as typed; displayData decides
    // whether it searches).
    Q_INVOKABLE void setSearchText(const QString& text);

    // The height of the open list for a number of hits.
    static int OpenHeight(int hits);
    static constexpr int ClosedHeight = 22;
    static const QString& CreateNewTag();

    QLineEdit* sfDictionary = nullptr;
    QListWidget* lbSearchResult = nullptr;

public slots:
    // Hides the list, shrinks to 22, redraws, then raises HideSearchResults.
    void HideResults();
    // What the start window and the search results window do with a picked
    // row: the editor for "Create new ...", else a new dictionary window.
    void OpenSelectedHit();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void sfDictionary_TextChanged(const QString& text);
    void sfDictionary_Pressed();
    void lbSearchResult_SelectionChanged();

    bool mDisplayData = false;
    Anchors m_anchors{QSize(322, 172)};
    // The list's border, drawn over its rows: a frame of the list's own would
    // take two points from the rows, which the list's heights leave no room for.
    QFrame* m_listBorder = nullptr;
};
