/*
 * Fills the "pop" page template from what the POP panel's controls show at this moment: the chosen
 * idea's caption and explanation, each field's plain text, the selected protagonist origin and the
 * three goal hints. Most values go through setText; the idea caption, the one-line Foolscap field
 * and the origin go through set. Build reads only the panel passed in.
 */
#include "poppage.h"

#include "ctchooseidea.h"
#include "ctpop.h"
#include "formparts.h"
#include "pages.h"
#include "vlmradiogroup.h"
#include "vlmtextarea.h"
#include "vlmtextfield.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace PopPage {

const QString& Template()
{
    return Pages::Template(QStringLiteral("pop"));
}

QString Build(const ctPOP& p)
{
    const QComboBox* idea = p.ctChooseIdea1->popIdea;
    // The index from SelectedIndex picks the radio button whose caption names the protagonist's
    // category below.
    const int chosen = p.popProtagonistOrigin->SelectedIndex();
    const QRadioButton* origin = p.popProtagonistOrigin->button(chosen);

    Pages::PageBuilder page(Template());
    page.set(QStringLiteral("@ideacaption"), FormParts::shownText(idea));
    page.setText(QStringLiteral("@ideaexpl"), p.ctChooseIdea1->taIdea->toPlainText());
    page.setText(QStringLiteral("@popReality"), p.popReality->toPlainText());
    page.setText(QStringLiteral("@popAntagonism"), p.popAntagonism->toPlainText());
    // The one-line-high field goes in with its line ends as they are.
    page.set(QStringLiteral("@popIncitingFoolscap"), p.fcOrphanIncitingIncident->toPlainText());
    page.setText(QStringLiteral("@popIncitingExpl"), p.popIncitingIncidentExpl->toPlainText());
    page.setText(QStringLiteral("@popCoreNeeds"), p.popCoreNeedsDetermined->toPlainText());
    // When button() gives null for the chosen index, the category falls back to the bracketed
    // not-selected text.
    page.set(QStringLiteral("@popProtagonistCategory"), origin ? origin->text() : QStringLiteral("[Not selected"));
    page.setText(QStringLiteral("@popProtagonistDescription"), p.popProtagonistDescription->toPlainText());
    page.setText(QStringLiteral("@popDFPConstruction"), p.popDoubleFactorProblem->toPlainText());
    page.setText(QStringLiteral("@popDFPCentralQuestion"), p.popDFPQuestion->text());
    // Each goal section prints the Hint its field was built with in buildForm, before the writer's
    // answer.
    page.setText(QStringLiteral("@popOTSExpl"), p.popOTSWant->Hint);
    page.setText(QStringLiteral("@popOTSWant"), p.popOTSWant->toPlainText());
    page.setText(QStringLiteral("@popATSExpl"), p.popATSNeed->Hint);
    page.setText(QStringLiteral("@popATSNeed"), p.popATSNeed->toPlainText());
    page.setText(QStringLiteral("@popBTSExpl"), p.popBTSDesire->Hint);
    page.setText(QStringLiteral("@popBTSDesire"), p.popBTSDesire->toPlainText());
    page.footer();
    return page;
}

} // namespace PopPage
