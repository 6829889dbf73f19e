/*
 * Builds the dictionary search field: a line edit across the top and a hit list under it, both
 * placed by anchors from a 322 by 172 design size. Typing passes the hits to showHits with 22-high
 * rows, appends a "Create new ..." row and resizes the widget to OpenHeight; an emptied text hides
 * the list and shrinks it back to ClosedHeight. Return emits Pressed with the text, and a new
 * selection emits PerformSearch. The embedding window then reads selectedTag or calls
 * OpenSelectedHit.
 */
#include "ctsearch.h"

#include "dictionaryitem.h"
#include "formstyle.h"
#include "searchadapter.h"

#include <QFrame>
#include <QLineEdit>
#include <QListWidget>

ctSearch::ctSearch(QWidget* parent) : SearchField(parent)
{
    setObjectName(QStringLiteral("ctSearch"));
    setFocusPolicy(Qt::NoFocus);
    FormStyle::fillWhite(this);
    resize(322, 172);

    sfDictionary = new QLineEdit(this);
    sfDictionary->setObjectName(QStringLiteral("sfDictionary"));
    FormStyle::unlimitLength(sfDictionary);
    sfDictionary->setPlaceholderText(QStringLiteral("Search Dictionary"));
    sfDictionary->setClearButtonEnabled(true);
    m_anchors.add(sfDictionary, QRect(0, 0, 321, 22), Anchors::Left | Anchors::Top | Anchors::Right);

    lbSearchResult = makeHitList(this, QStringLiteral("lbSearchResult"));
    lbSearchResult->setFrameShape(QFrame::NoFrame);
    lbSearchResult->hide();
    m_listBorder = new QFrame(lbSearchResult);
    m_listBorder->setObjectName(QStringLiteral("lbSearchResultBorder"));
    m_listBorder->setFrameShape(QFrame::Box);
    m_listBorder->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_anchors.add(lbSearchResult, QRect(0, 21, 320, 150), Anchors::All);

    connect(sfDictionary, &QLineEdit::textChanged, this, &ctSearch::sfDictionary_TextChanged);
    connect(sfDictionary, &QLineEdit::returnPressed, this, &ctSearch::sfDictionary_Pressed);
    connect(lbSearchResult, &QListWidget::itemSelectionChanged, this, &ctSearch::lbSearchResult_SelectionChanged);
}

const QString& ctSearch::CreateNewTag()
{
    static const QString tag = QStringLiteral("db@-1");
    return tag;
}

// The field's 22 plus one 22-high row per hit plus the "Create new ..." row: 3 hits give 66 + 44 =
// 110. From 5 hits on, the cap of 154 holds, and rows past the sixth stay below the visible part.
int ctSearch::OpenHeight(int hits)
{
    // At most six whole rows: a list 150 high would cut the seventh in half.
    return qMin(hits * 22 + 44, 6 * 22 + 22);
}

QString ctSearch::selectedTag() const
{
    const QList<QListWidgetItem*> selected = lbSearchResult->selectedItems();
    // Only the first selected row counts; the "Create new ..." row answers CreateNewTag.
    return selected.isEmpty() ? QString() : selected.first()->data(Qt::UserRole).toString();
}

void ctSearch::sfDictionary_TextChanged(const QString& text)
{
    if (mDisplayData)
        return;
    if (text.isEmpty()) {
        HideResults();
        return;
    }
    const QList<DictionaryHit> hits = searchDictionary(text);
    showHits(lbSearchResult, hits, 22);
    auto* create = new QListWidgetItem(QStringLiteral("Create new ..."), lbSearchResult);
    create->setData(Qt::UserRole, CreateNewTag());
    create->setSizeHint(QSize(0, 22));

    // Every hit counts for the height, also those that gave no row.
    lbSearchResult->show();
    resize(width(), OpenHeight(int(hits.size())));
    // Raised because the open list covers the siblings below the closed 22 pixels, and no layout
    // moves them away.
    raise();
}

void ctSearch::sfDictionary_Pressed()
{
    const QString text = sfDictionary->text();
    if (!text.isEmpty())
        emit Pressed(text);
}

void ctSearch::lbSearchResult_SelectionChanged()
{
    if (!lbSearchResult->selectedItems().isEmpty())
        emit PerformSearch();
}

void ctSearch::HideResults()
{
    lbSearchResult->hide();
    resize(width(), ClosedHeight);
    // repaint draws the shrunk widget at once rather than on a later event loop pass, before the
    // signal's receivers run.
    repaint();
    emit HideSearchResults();
}

void ctSearch::OpenSelectedHit()
{
    const QString tag = selectedTag();
    // The window, not this widget, is the parent for the editor that a "Create new ..." tag opens.
    if (!tag.isEmpty())
        OpenDictionaryHit(tag, window());
}

void ctSearch::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_anchors.apply(size());
    // The border is the list's child, so its geometry is the list's own rect. Raising it keeps it
    // above the list's other children after each resize.
    m_listBorder->setGeometry(lbSearchResult->rect());
    m_listBorder->raise();
}

void ctSearch::setSearchText(const QString& text)
{
    sfDictionary->setText(text);
}
