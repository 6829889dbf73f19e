/*
 * Builds two HTML pages from named templates: the avatar page, filled from the current controls of
 * a ctAvatar panel, and the archetype page, filled from one database row. Each page is a
 * Pages::PageBuilder over its template, whose "@" placeholders are filled through chained set,
 * setText and setHtml calls before footer is added and page() returns the HTML. The value-list
 * members of the panel go in through setMembers, which keys each placeholder by "@" plus the
 * member's column and fills it with the member's sentence. The archetype picture's address comes
 * from ArchetypePictureUrl and is escaped before it enters an img tag.
 */
#include "avatarpage.h"

#include "ctavatar.h"
#include "ctavatararchetypes.h"
#include "database.h"
#include "globals.h"
#include "pages.h"
#include "popvalence.h"
#include "updatecheck.h"
#include "vlmlabel.h"
#include "vlmtextarea.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QUrl>

namespace {

// The member's sentence: its template with the chosen row's text for the first "@value".
QString sentence(const popValence* member)
{
    QString text = member->Description;
    const int at = text.indexOf(QLatin1String("@value"));
    // 6 is the length of "@value", so only that first occurrence is replaced: "Avoids @value
    // often" with the chosen row "Fear" gives "Avoids Fear often". A template without "@value" is
    // returned as written, and a second "@value" stays in the text.
    if (at >= 0)
        text.replace(at, 6, member->currentText());
    return text;
}

void setMembers(Pages::PageBuilder& page, const QList<popValence*>& array)
{
    // The placeholder is "@" followed by the member's column, so the member bound to
    // "TimePotential" fills "@TimePotential"; the columns of all eight arrays differ, so no member
    // overwrites another's placeholder.
    for (const popValence* member : array)
        page.set(QLatin1Char('@') + member->column(), sentence(member));
}

QString archetypeList(const ctAvatar& panel)
{
    // Archetypes is null once the panel's destructor has run, and an empty tree gives the same
    // paragraph as no tree.
    const QTreeWidget* list = panel.Archetypes ? panel.Archetypes->lbArchetypes : nullptr;
    if (!list || list->topLevelItemCount() == 0)
        return QStringLiteral("<p>No archetypes</p>");
    QString html = QStringLiteral("<ul>");
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list->topLevelItem(i);
        // One list item per top-level row, built from its first three columns in order, each
        // escaped before the whole list goes in as HTML.
        html += QStringLiteral("<li>") + Pages::Escape(item->text(0)) + QStringLiteral(": ") +
                Pages::Escape(item->text(1)) + QStringLiteral(", Examples: ") + Pages::Escape(item->text(2)) +
                QStringLiteral("</li>");
    }
    return html + QStringLiteral("</ul>");
}

} // namespace

namespace AvatarPages {

// Reads what the controls show now, not the stored row, so edits not yet stored appear on the
// page.
QString HTMLAvatar(const ctAvatar& panel)
{
    Pages::PageBuilder page(Pages::Template(QStringLiteral("avatar")));
    // Role and sex go in as the combo boxes' shown captions, not the ids they store.
    page.setEverywhere(QStringLiteral("@AvName"), panel.AvatarName->text())
        .set(QStringLiteral("@AvRole"), panel.AvatarRole_id->currentText())
        .set(QStringLiteral("@AvSex"), panel.AvatarSex_id->currentText())
        .set(QStringLiteral("@AvAge"), panel.AvatarAge->text())
        .set(QStringLiteral("@AvWant"), panel.AvatarWant->text())
        .set(QStringLiteral("@AvNeed"), panel.AvatarNeed->text())
        .set(QStringLiteral("@AvDesire"), panel.AvatarDesire->text());
    setMembers(page, panel.ExternalSource);
    setMembers(page, panel.InternalSource);
    page.set(QStringLiteral("@ScoreValence"), panel.lblScoreValence->text());
    for (const auto& array : {panel.popExtSubSource, panel.popIntSubSource, panel.popTime, panel.popDegree,
                              panel.BreakDownRT, panel.BreakDownDT})
        setMembers(page, array);
    // The archetype list is already escaped HTML and goes in through setHtml; the free texts go in
    // through setText.
    page.setText(QStringLiteral("@dfp"), panel.popDFPQuestion->text())
        .setText(QStringLiteral("@sam"), panel.lblSAM->text())
        .setText(QStringLiteral("@avatarsamexperience"), panel.SAMExperience->Value())
        .setHtml(QStringLiteral("@archetypes"), archetypeList(panel))
        .setText(QStringLiteral("@avnotes"), panel.AvatarNotes->Value())
        .footer();
    return page.page();
}

QString ArchetypePictureUrl(const QString& image)
{
    // Percent-encoding keeps spaces, slashes and other reserved characters inside one path
    // segment: "a b/c.jpg" becomes "a%20b%2Fc.jpg".
    return QStringLiteral("https://") + UpdateCheck::makerHost() + QStringLiteral("/vellumory/pictures/") +
           QString::fromLatin1(QUrl::toPercentEncoding(image));
}

QString HTMLArchetype(qint64 id)
{
    Pages::PageBuilder page(Pages::Template(QStringLiteral("archetype")));
    // Inner joins to the goal and its methodology: an archetype lacking either gives no row at
    // all.
    const QueryResult r = Globals::db->select(
        QStringLiteral(
            "SELECT CharacterMethodology.caption AS methodology, CharacterGoal.keyword, CharacterGoal.caption "
            "AS agoalcaption, CharacterGoal.description AS agoaldescription, CharacterArchetype.* FROM "
            "CharacterGoal INNER JOIN CharacterArchetype ON CharacterGoal.id = "
            "CharacterArchetype.CharacterGoal_id INNER JOIN CharacterMethodology ON CharacterMethodology.id "
            "= CharacterGoal.CharacterMethodology_id WHERE ( CharacterArchetype.id = ? )"),
        {id});
    // On a failed query the error is shown and the template is returned with no placeholder
    // filled.
    if (!r.ok) {
        Globals::ShowQueryError(r.error);
        return page.page();
    }
    // An id with no row gives the unfilled template without any message.
    if (r.isEmpty())
        return page.page();
    // Every column is read from the first row only; the id is bound, so the query returns at most
    // the row of that id.
    const auto col = [&r](const char* name) { return r.text(0, QString::fromLatin1(name)); };
    const QString image = col("image");
    QString picture;
    // The img tag is built only when the row names a picture; its fixed width is 150 and its
    // address is escaped because it lands inside an attribute.
    if (!image.isEmpty())
        picture = Pages::FillOnce(
            QStringLiteral("<img src=\"@image\" class=\"imgRight\" width=\"@width\" height=\"auto\">"),
            {{QStringLiteral("@image"), Pages::Escape(ArchetypePictureUrl(image))},
             {QStringLiteral("@width"), QStringLiteral("150")}});
    // The "Also known as" paragraph appears only for a non-empty alternate caption; otherwise the
    // placeholder is filled with an empty string.
    const QString alternate = col("captionalternate");
    page.set(QStringLiteral("@methodology"), col("methodology"))
        .setHtml(QStringLiteral("@img"), picture)
        .set(QStringLiteral("@acaption"), col("caption"))
        .setHtml(QStringLiteral("@captalternate"),
                 alternate.isEmpty()
                     ? QString()
                     : QStringLiteral("<p>Also known as: ") + Pages::Escape(alternate) + QStringLiteral("</p>"))
        .setText(QStringLiteral("@adescription"), col("description"));
    // Each pair is a placeholder and the column that fills it; all fifteen go in through set.
    const std::pair<const char*, const char*> plain[] = {{"@aexamples", "examples"},
                                                         {"@akeyword", "keyword"},
                                                         {"@agoalcaption", "agoalcaption"},
                                                         {"@agoaldescription", "agoaldescription"},
                                                         {"@adesire", "desire"},
                                                         {"@agift", "gift"},
                                                         {"@aaction", "action"},
                                                         {"@astrategy", "strategy"},
                                                         {"@afear", "fear"},
                                                         {"@atrap", "trap"},
                                                         {"@ashadow", "shadow"},
                                                         {"@aincinc", "incitingincident"},
                                                         {"@level1", "level1"},
                                                         {"@level2", "level2"},
                                                         {"@level3", "level3"}};
    for (const auto& [placeholder, column] : plain)
        page.set(QString::fromLatin1(placeholder), col(column));
    // footer is added after every placeholder is set and before page() returns the result.
    page.footer();
    return page.page();
}

} // namespace AvatarPages
