/*
 * Lets the user pick a sub-genre of one content genre in two steps: a category, then a sub-genre
 * of that category, with the chosen row's explanation shown below. setIdSubGenre fills the
 * category combo and preselects the category of the stored sub-genre. Each category change refills
 * the sub-genre combo and reselects midSubGenre, and each sub-genre change rebuilds the
 * explanation text. idGenre must be set before setIdSubGenre, because every query filters on it.
 * Row 0 of both combos is a placeholder with no data, and OK closes with action 1.
 */
#include "dlggenresub.h"

#include "clicklabel.h"
#include "database.h"
#include "formparts.h"
#include "globals.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <optional>

namespace {

// A sub-genre without a category is offered under a category of empty text;
// NULL and empty text are one category.
const QString kCategory = QStringLiteral("IFNULL(ContentGenreSub.category, '')");

// Sets the WindowText role in the widget's own palette, so the text is black whatever the style
// would give.
void blackText(QWidget* w)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, Qt::black);
    w->setPalette(p);
}

} // namespace

dlgGenreSub::dlgGenreSub(QWidget* parent)
    : ToolDialog(QStringLiteral("dlgGenreSub"), QStringLiteral("Choose Sub Genre"), QSize(474, 256), parent)
{
    // A modal panel without a title bar; the cross closes it.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // The geometries below are placed by hand, so the dialog must keep exactly this size.
    setFixedSize(474, 256);

    lblCaption = new QLabel(QStringLiteral("Sub genre for "), this);
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    QFont big = lblCaption->font();
    big.setBold(true);
    big.setPixelSize(20);
    lblCaption->setFont(big);
    lblCaption->setGeometry(20, 20, 412, 25);

    Label1 = FormParts::label(this, "Label1", QStringLiteral("Category"), QRect(20, 67, 65, 20));
    popCategory = FormParts::popup(this, "popCategory", QRect(97, 67, 357, 20));
    Label2 = FormParts::label(this, "Label2", QStringLiteral("Sub genre"), QRect(20, 99, 65, 20));
    popSubGenre = FormParts::popup(this, "popSubGenre", QRect(97, 99, 357, 20));

    lblExplanation = new QLabel(QStringLiteral("Explanation / examples"), this);
    lblExplanation->setObjectName(QStringLiteral("lblExplanation"));
    lblExplanation->setTextFormat(Qt::PlainText);
    lblExplanation->setWordWrap(true);
    lblExplanation->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblExplanation->setGeometry(20, 131, 434, 73);

    btnAction = new QPushButton(QStringLiteral("OK"), this);
    btnAction->setObjectName(QStringLiteral("btnAction"));
    btnAction->setDefault(true);
    btnAction->setGeometry(374, 216, 80, 20);

    // lblClose comes from the base class and is coloured along with this dialog's own labels.
    for (QWidget* w :
         {static_cast<QWidget*>(lblClose), static_cast<QWidget*>(lblCaption), static_cast<QWidget*>(Label1),
          static_cast<QWidget*>(Label2), static_cast<QWidget*>(lblExplanation)})
        blackText(w);
    setTabOrder(popCategory, popSubGenre);
    setTabOrder(popSubGenre, btnAction);

    // The loaders below clear and fill the combos under QSignalBlocker, so these handlers run only
    // on their explicit setCurrentIndex calls.
    connect(popCategory, &QComboBox::currentIndexChanged, this, &dlgGenreSub::popCategory_SelectionChanged);
    connect(popSubGenre, &QComboBox::currentIndexChanged, this, &dlgGenreSub::popSubGenre_SelectionChanged);
    connect(btnAction, &QPushButton::clicked, this, [this] { closeWith(1); });
}

QString dlgGenreSub::placeholder()
{
    return QStringLiteral("-- Select --");
}

qint64 dlgGenreSub::chosenSubGenre() const
{
    const int row = popSubGenre->currentIndex();
    // A negative index (empty combo) gives 0; any other row's tag goes to Globals::RowTagValue.
    return row < 0 ? 0 : Globals::RowTagValue(popSubGenre->itemData(row));
}

void dlgGenreSub::setIdSubGenre(qint64 id)
{
    midSubGenre = id;

    // The category of the sub-genre to preselect, if there is such a row.
    std::optional<QString> stored;
    // Id 0 or an id with no row leaves stored empty, so no category matches and the placeholder is
    // chosen.
    const QueryResult sub = Globals::db->select(QStringLiteral("SELECT * FROM ContentGenreSub WHERE id=?"), {id});
    if (!sub.ok)
        Globals::ShowQueryError(sub.error);
    for (int i = 0; i < sub.size(); ++i)
        stored = sub.text(i, QStringLiteral("category"));

    {
        // The index is forced to -1 because addItem on an empty combo selects row 0. Without this,
        // the later setCurrentIndex(0) would be no change, emit nothing, and leave the sub-genre
        // combo unrefreshed.
        const QSignalBlocker quiet(popCategory);
        popCategory->clear();
        popCategory->addItem(placeholder());
        popCategory->setCurrentIndex(-1);
    }
    // Grouping on the IFNULL expression gives one row per distinct category, sorted, with NULL
    // folded into the empty text. For example, categories NULL, "B", "B" yield "" and "B".
    const QueryResult r = Globals::db->select(
        QStringLiteral("SELECT ContentGenre.caption, %1 AS category, ContentGenre.id FROM ContentGenre "
                       "INNER JOIN ContentGenreSub ON ContentGenre.id = ContentGenreSub.ContentGenre_id "
                       "WHERE ( ContentGenre.id = ? ) GROUP BY %1 ORDER BY %1")
            .arg(kCategory),
        {idGenre});
    if (!r.ok)
        Globals::ShowQueryError(r.error);
    for (int i = 0; i < r.size(); ++i) {
        const QString category = r.text(i, QStringLiteral("category"));
        {
            const QSignalBlocker quiet(popCategory);
            popCategory->addItem(category);
        }
        // This call is not blocked, so the category handler fills the sub-genres and reselects
        // midSubGenre.
        if (stored && category == *stored)
            popCategory->setCurrentIndex(popCategory->count() - 1);
    }
    // With no match, the placeholder is chosen, which disables and empties the sub-genre combo.
    // With one real category (count 2), that category is chosen. If it is already selected, no
    // signal fires and no second load happens.
    if (popCategory->currentIndex() < 0)
        popCategory->setCurrentIndex(0);
    // One category alone is chosen at once.
    if (popCategory->count() == 2)
        popCategory->setCurrentIndex(1);
}

void dlgGenreSub::popCategory_SelectionChanged(int index)
{
    // -1 arrives for an empty combo and has no row text to query.
    if (index < 0)
        return;
    popSubGenre->setEnabled(index > 0);
    {
        // The same -1 step as in setIdSubGenre makes the final setCurrentIndex(0) emit, so the
        // explanation is cleared when nothing is preselected.
        const QSignalBlocker quiet(popSubGenre);
        popSubGenre->clear();
        popSubGenre->addItem(placeholder());
        popSubGenre->setCurrentIndex(-1);
    }
    // The placeholder names no category, so it offers no sub-genres.
    if (index > 0) {
        // The category text is matched through the same IFNULL expression, so the "" category also
        // finds rows whose category is NULL.
        const QueryResult r = Globals::db->select(
            QStringLiteral("SELECT ContentGenreSub.id, ContentGenreSub.subgenre FROM ContentGenreSub WHERE ( %1 = ?  "
                           "AND ContentGenreSub.ContentGenre_id = ? ) ORDER BY ContentGenreSub.id")
                .arg(kCategory),
            {popCategory->itemText(index), idGenre});
        if (!r.ok)
            Globals::ShowQueryError(r.error);
        for (int i = 0; i < r.size(); ++i) {
            const qint64 id = r.integer(i, QStringLiteral("id"));
            {
                const QSignalBlocker quiet(popSubGenre);
                // The id tag is what chosenSubGenre and the explanation query read.
                popSubGenre->addItem(r.text(i, QStringLiteral("subgenre")), QVariant(id));
            }
            // The unblocked selection of the stored sub-genre shows its explanation at once.
            if (id == midSubGenre)
                popSubGenre->setCurrentIndex(popSubGenre->count() - 1);
        }
    }
    if (popSubGenre->currentIndex() < 0)
        popSubGenre->setCurrentIndex(0);
}

void dlgGenreSub::popSubGenre_SelectionChanged(int index)
{
    if (index < 0)
        return;
    // It stays empty for the placeholder or a missing row, which clears the label.
    QString text;
    const QVariant tag = popSubGenre->itemData(index);
    // The placeholder row has no tag and names no sub-genre.
    if (tag.isValid()) {
        const QueryResult r = Globals::db->select(
            QStringLiteral("SELECT ContentGenreSub.* FROM ContentGenreSub WHERE ( ContentGenreSub.id = ? )"), {tag});
        if (!r.ok)
            Globals::ShowQueryError(r.error);
        for (int i = 0; i < r.size(); ++i) {
            const QString alias = r.text(i, QStringLiteral("alias"));
            QString explanation = r.text(i, QStringLiteral("explanation")) + QStringLiteral(" Examples: ");
            // The separator is appended first and leading whitespace is then stripped, so an empty
            // explanation yields "Examples: " with no leading space. For example, "  Dark" becomes
            // "Dark Examples: ".
            qsizetype start = 0;
            while (start < explanation.size() && explanation.at(start).isSpace())
                ++start;
            explanation.remove(0, start);
            // The result reads "category - subgenre (alias): explanation Examples: example". With
            // no alias it reads "category - subgenre: ...", so "A", "B" and no alias give "A - B:
            // Examples: x".
            text = r.text(i, QStringLiteral("category")) + QStringLiteral(" - ") +
                   r.text(i, QStringLiteral("subgenre")) +
                   (alias.isEmpty() ? QStringLiteral(": ") : QStringLiteral(" (") + alias + QStringLiteral("): ")) +
                   explanation + r.text(i, QStringLiteral("example"));
        }
    }
    // The label was set to plain text in the constructor, so database text is shown literally.
    lblExplanation->setText(text);
}
