/*
 * Keeps a single search results window. shared() returns the live one or creates it, and the
 * stored pointer is dropped when the window is deleted or, earlier, in closeEvent. ShowResults
 * fills the window's own search field and lists the hits through searchadapter. Selecting a row
 * opens a new wSearch window for that row's item id. The window's own search field can open one
 * hit, or list hits again here.
 */
#include "wsearchresults.h"

#include "ctsearch.h"
#include "dictionaryitem.h"
#include "logocanvas.h"
#include "searchadapter.h"
#include "wsearch.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>

namespace {
QPointer<wSearchResults>& sharedWindow()
{
    // QPointer becomes null by itself once the window is deleted.
    static QPointer<wSearchResults> w;
    return w;
}
} // namespace

wSearchResults* wSearchResults::shared()
{
    QPointer<wSearchResults>& w = sharedWindow();
    if (!w)
        w = new wSearchResults;
    return w;
}

wSearchResults::wSearchResults(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    SetUpWindow(this, QStringLiteral("wSearchResults"), QStringLiteral("Vellumory: Search dictionary"), QSize(800, 600),
                QSize(800, 600));

    cnvIcon = new LogoCanvas(this);
    cnvIcon->setObjectName(QStringLiteral("cnvIcon"));
    m_anchors.add(cnvIcon, QRect(20, 22, 50, 54), Anchors::Left | Anchors::Top);

    Label1 = MakeWindowLabel(this, "Label1", QStringLiteral("Search dictionary"), 16, false);
    m_anchors.add(Label1, QRect(82, 56, 372, 20), Anchors::Left | Anchors::Top);
    lblHeadline = MakeWindowLabel(this, "lblHeadline", QStringLiteral("Vellumory"), 24, true);
    m_anchors.add(lblHeadline, QRect(82, 20, 482, 29), Anchors::Left | Anchors::Top);

    lbSearch = makeHitList(this, QStringLiteral("lbSearch"));
    m_anchors.add(lbSearch, QRect(20, 127, 760, 453), Anchors::All);

    // Placed by hand: it sets its own height while its list is open.
    ctSearch1 = new ctSearch(this);
    ctSearch1->setObjectName(QStringLiteral("ctSearch1"));
    ctSearch1->setGeometry(20, 93, 760, ctSearch::ClosedHeight);

    connect(lbSearch, &QListWidget::itemSelectionChanged, this, &wSearchResults::lbSearch_SelectionChanged);
    connect(ctSearch1, &ctSearch::PerformSearch, this, &wSearchResults::ctSearch1_PerformSearch);
    connect(ctSearch1, &ctSearch::Pressed, this, &wSearchResults::ctSearch1_Pressed);

    CenterOnMainScreen(this);
}

void wSearchResults::SearchItem(const QString& text)
{
    // showHits clears the list before filling it, so hits of an earlier text do not stay; each row
    // is 20 pixels high.
    showHits(lbSearch, searchDictionary(text), 20);
}

void wSearchResults::ShowResults(const QString& text)
{
    show();
    raise();
    activateWindow();
    // The text is set between setDisplayData(true) and setDisplayData(false), the state in which
    // the field takes a text without acting on it.
    ctSearch1->setDisplayData(true);
    ctSearch1->sfDictionary->setText(text);
    ctSearch1->setDisplayData(false);
    SearchItem(text);
}

void wSearchResults::lbSearch_SelectionChanged()
{
    const QList<QListWidgetItem*> selected = lbSearch->selectedItems();
    // An empty selection, as when showHits clears the list, opens nothing.
    if (selected.isEmpty())
        return;
    // Each selection opens another window, which deletes itself when closed.
    auto* window = new wSearch;
    window->setId(selected.first()->data(Qt::UserRole).toString());
    window->show();
}

void wSearchResults::ctSearch1_PerformSearch()
{
    ctSearch1->OpenSelectedHit();
    repaint();
}

void wSearchResults::ctSearch1_Pressed(const QString& text)
{
    // The field's own hit list closes before the main list is filled.
    ctSearch1->HideResults();
    SearchItem(text);
}

void wSearchResults::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_anchors.apply(size());
    // Keeps 20-pixel margins on both sides: at 800 wide the width is 760, as in the constructor.
    ctSearch1->setGeometry(20, 93, qMax(0, width() - 40), ctSearch1->height());
}

void wSearchResults::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    // The next request makes a new, empty window, even before this one is deleted.
    if (event->isAccepted() && sharedWindow() == this)
        sharedWindow().clear();
}
