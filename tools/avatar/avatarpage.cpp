#include "avatarpage.h"

#include "ctavatar.h"
#include "pages.h"
#include "popvalence.h"
#include "vlmlabel.h"
#include "vlmtextarea.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

namespace {

// The member's sentence: its template with the chosen row's text for the first "@value".
QString sentence(const popValence* member)
{
    QString text = member->Description;
    const int at = text.indexOf(QLatin1String("@value"));
    if (at >= 0)
        text.replace(at, 6, member->currentText());
    return text;
}

void setMembers(Pages::PageBuilder& page, const QList<popValence*>& array)
{
    for (const popValence* member : array)
        page.set(QLatin1Char('@') + member->column(), sentence(member));
}

QString archetypeList(const ctAvatar& panel)
{
    const auto* list = panel.pageArchetype->findChild<QTreeWidget*>(QStringLiteral("lbArchetypes"));
    if (!list || list->topLevelItemCount() == 0)
        return QStringLiteral("<p>No archetypes</p>");
    QString html = QStringLiteral("<ul>");
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list->topLevelItem(i);
        html += QStringLiteral("<li>") + item->text(0) + QStringLiteral(": ") + item->text(1) +
                QStringLiteral(", Examples: ") + item->text(2) + QStringLiteral("</li>");
    }
    return html + QStringLiteral("</ul>");
}

} // namespace

namespace AvatarPages {

QString HTMLAvatar(const ctAvatar& panel)
{
    Pages::PageBuilder page(Pages::Template(QStringLiteral("avatar")));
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
    page.setText(QStringLiteral("@dfp"), panel.popDFPQuestion->text())
        .setText(QStringLiteral("@sam"), panel.lblSAM->text())
        .setText(QStringLiteral("@avatarsamexperience"), panel.SAMExperience->Value())
        .set(QStringLiteral("@archetypes"), archetypeList(panel))
        .setText(QStringLiteral("@avnotes"), panel.AvatarNotes->Value())
        .footer();
    return page.page();
}

} // namespace AvatarPages
