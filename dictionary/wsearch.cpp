/*
 * Builds a dictionary window that shows one explanation entry and offers a search field. setId
 * maps the id's source to one of three databases, reads the entry's row and passes its field name
 * to the ctHTML panel. The search field can show a chosen hit in this window or open the new-entry
 * editor. It can also hand a typed text to the shared results window, which closes this one.
 */
#include "wsearch.h"

#include "cthtml.h"
#include "ctsearch.h"
#include "database.h"
#include "dictionaryitem.h"
#include "globals.h"
#include "logocanvas.h"

#include <QLabel>

wSearch::wSearch(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    SetUpWindow(this, QStringLiteral("wSearch"), QStringLiteral("Vellumory: Dictionary"), QSize(800, 600),
                QSize(64, 64));

    cnvIcon = new LogoCanvas(this);
    cnvIcon->setObjectName(QStringLiteral("cnvIcon"));
    m_anchors.add(cnvIcon, QRect(20, 20, 60, 60), Anchors::Left | Anchors::Top);

    lblCaption = MakeWindowLabel(this, "lblCaption", QStringLiteral("Dictionary"), 20, true);
    m_anchors.add(lblCaption, QRect(92, 22, 698, 24), Anchors::Left | Anchors::Top);
    Label1 = MakeWindowLabel(this, "Label1", QStringLiteral("Your vocabulary for developing stories"), 0, false);
    m_anchors.add(Label1, QRect(92, 54, 354, 20), Anchors::Left | Anchors::Top);

    ctHTML1 = new ctHTML(this);
    ctHTML1->setObjectName(QStringLiteral("ctHTML1"));
    m_anchors.add(ctHTML1, QRect(20, 92, 760, 491), Anchors::All);

    // Placed by hand: it sets its own height while its list is open.
    ctSearch1 = new ctSearch(this);
    ctSearch1->setObjectName(QStringLiteral("ctSearch1"));
    ctSearch1->setGeometry(458, 20, 322, ctSearch::ClosedHeight);

    connect(ctSearch1, &ctSearch::PerformSearch, this, &wSearch::ctSearch1_PerformSearch);
    connect(ctSearch1, &ctSearch::Pressed, this, &wSearch::ctSearch1_Pressed);

    CenterOnMainScreen(this);
}

void wSearch::setId(const QString& value)
{
    // The id is kept even when the lookup below fails, so id() returns what was set.
    mid = value;
    const DictionaryItemId item = ParseDictionaryItemId(value);
    std::shared_ptr<Database> db;
    if (item.source == QLatin1String("db"))
        db = Globals::db;
    else if (item.source == QLatin1String("dbs"))
        db = Globals::dbs;
    else if (item.source == QLatin1String("dbu"))
        db = Globals::dbu;
    else {
        Globals::PlainBox(QStringLiteral("Ooops - I don't know this database: ") + item.source);
        return;
    }
    // A dictionary that did not open fails here like any query: "Error: ".
    if (!db)
        return;
    const QueryResult r = db->select(QStringLiteral("SELECT * FROM Dictionary WHERE id=?"), {item.entryId});
    if (!r.ok) {
        Globals::ShowQueryError(r.error);
        return;
    }
    // A query with no rows leaves the panel as it was; with several rows each is set in turn and
    // the last row's field name stays.
    for (int i = 0; i < r.size(); ++i) {
        // The cross goes before the key, so the page renders without it.
        ctHTML1->setShowCloseButton(false);
        ctHTML1->lblExplanation->setText(QStringLiteral("You can edit the content - please use HTML-Format."));
        ctHTML1->setFld(r.text(i, QStringLiteral("fldName")));
    }
}

void wSearch::ctSearch1_PerformSearch()
{
    const QString tag = ctSearch1->selectedTag();
    if (tag.isEmpty())
        return;
    // A tag naming a new entry opens the editor instead of a lookup; any other tag is shown in
    // this window.
    if (ParseDictionaryItemId(tag).isNewEntry())
        OpenNewEntryEditor(this);
    else
        setId(tag);
}

void wSearch::ctSearch1_Pressed(const QString& text)
{
    ShowSearchResults(text);
    // Closing deletes this window, since the constructor sets WA_DeleteOnClose; the results window
    // takes over.
    close();
}

void wSearch::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_anchors.apply(size());
    // The field's left edge stays at 458 and its right edge 20 pixels from the window's: at 800
    // wide, 800 - 478 = 322, the width set in the constructor.
    ctSearch1->setGeometry(458, 20, qMax(0, width() - 478), ctSearch1->height());
}
