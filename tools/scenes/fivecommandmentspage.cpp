/*
 * Builds the Five Commandments print page by filling a named template's @ placeholders from a
 * panel's controls. The header comes first, through ScenePage. Then come the inciting incident,
 * the turning points, the crisis, the climax and the resolution, and finally the footer. Each
 * value is what its control shows at the moment of the call. The turning-point list is converted
 * to HTML lines before it goes in.
 */
#include "fivecommandmentspage.h"

#include "ctfivecommandments.h"
#include "formparts.h"
#include "pages.h"
#include "scenepageheader.h"
#include "vlmpopup.h"
#include "vlmradiogroup.h"
#include "vlmtextarea.h"
#include "vlmtextfield.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTreeWidget>

namespace FiveCommandmentsPage {

namespace {

using FormParts::shownText;

// The caption of the selected button; when button() yields no button for the selected index, "[Not
// selected]".
QString radioCaption(const vlmRadioGroup* group)
{
    const QRadioButton* b = group->button(group->SelectedIndex());
    return b ? b->text() : QStringLiteral("[Not selected]");
}

} // namespace

const QString& Template()
{
    return Pages::Template(QStringLiteral("five_commandments"));
}

// Column 1 holds the kind and column 0 the text. Rows PC "A" and TP "B" become "Progressive
// Complication: A\nTurning Point: B" before conversion, with no newline after the last row. An
// empty list converts an empty string.
QString TPPCText(const QTreeWidget* list)
{
    QString text;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = list->topLevelItem(i);
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        text += row->text(1) == QLatin1String("PC") ? QStringLiteral("Progressive Complication: ")
                                                    : QStringLiteral("Turning Point: ");
        text += row->text(0);
    }
    return Pages::TextToHtml(text);
}

QString Build(const ctFiveCommandments& p)
{
    // Every value is what the control shows now; a text area that is empty
    // shows (and prints) its hint.
    Pages::PageBuilder page(Template());
    ScenePage::setHeader(page, p);
    page.set(QStringLiteral("@iicaption"), p.fcincitingincident->text());
    page.set(QStringLiteral("@iicategory"), shownText(p.fcincitingincidentcategory));
    page.set(QStringLiteral("@iiappearance"), shownText(p.fcincitingincidentappearance));
    page.set(QStringLiteral("@iigoalavatar"), p.fcincitingincidentgoal->text());
    // Already turned into lines of the page.
    page.setHtml(QStringLiteral("@tppccontent"), TPPCText(p.lbTPPC));
    page.set(QStringLiteral("@crisiscategory"), radioCaption(p.fccrisisbbcig));
    page.set(QStringLiteral("@crisisoption1"), p.fccrisisoption1->text());
    page.setText(QStringLiteral("@crisisstake1"), p.fccrisistake1->toPlainText());
    page.set(QStringLiteral("@crisisoption2"), p.fccrisisoption2->text());
    page.setText(QStringLiteral("@crisisstake2"), p.fccrisistake2->toPlainText());
    page.set(QStringLiteral("@climaxdecision"), shownText(p.fcclimax));
    page.set(QStringLiteral("@climaxtype"), radioCaption(p.fcclimaxtype));
    page.set(QStringLiteral("@climaxreason"), p.fcclimaxtypehow->text());
    page.setText(QStringLiteral("@climaxcomplications"), p.fcclimaxcharacter->toPlainText());
    page.setText(QStringLiteral("@resolutionpayoff"), p.fcresolution->toPlainText());
    page.set(QStringLiteral("@resolutionvalence"), radioCaption(p.fcresolutionvalence));
    page.set(QStringLiteral("@resolutionreason"), p.fcresolutionvalencehow->text());
    // The footer closes the page after every placeholder is set.
    page.footer();
    return page;
}

} // namespace FiveCommandmentsPage
