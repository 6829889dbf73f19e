#include "narrativedevicepage.h"

#include "ctchooseidea.h"
#include "ctnarrativedevice.h"
#include "formparts.h"
#include "pages.h"
#include "vlmradiogroup.h"
#include "vlmtextarea.h"
#include "vlmtextfield.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace NarrativeDevicePage {

namespace {

const QString kNotSelected = QStringLiteral("[Not selected]");

QString chosenCaption(const vlmRadioGroup* group)
{
    const QRadioButton* b = group->button(group->SelectedIndex());
    return b ? b->text() : kNotSelected;
}

// An area that shows its grey hint holds no text of the writer's; a text
// of the writer that reads like the hint is printed as written.
QString writersText(const vlmTextArea* area, const QString& fallback)
{
    return area->Value().isEmpty() ? fallback : Pages::TextToHtml(area->Value());
}

} // namespace

QString Build(const ctNarrativeDevice& nd)
{
    const QComboBox* idea = nd.ctChooseIdea1->popIdea;
    Pages::PageBuilder page(Pages::Template(QStringLiteral("narrative_device")));
    page.set(QStringLiteral("@ideacaption"), FormParts::shownText(idea));
    page.setText(QStringLiteral("@ideaexpl"), nd.ctChooseIdea1->taIdea->toPlainText());
    page.set(QStringLiteral("@AuthorRole"), chosenCaption(nd.ndAuthorRole));
    page.setHtml(QStringLiteral("@AuthorAsIf"), writersText(nd.ndAuthorAsIf, QStringLiteral("[No data]")));
    page.setHtml(QStringLiteral("@AuthorAvatar"), writersText(nd.ndAuthorAvatar, QStringLiteral("[No Data]")));
    // The page's own words for the origin, not the buttons' captions.
    const int origin = nd.ndSAMOrigin->SelectedIndex();
    page.set(QStringLiteral("@SAMOrigin"), origin == 0   ? QStringLiteral("Member of the pond")
                                           : origin == 1 ? QStringLiteral("Fish out of water")
                                                         : kNotSelected);
    page.setOrNoData(QStringLiteral("@SAMSpecific"), nd.ndSAMSpecific->text());
    page.setOrNoData(QStringLiteral("@SAMProtagonist"), nd.ndSAMHow->text());
    page.setOrNoData(QStringLiteral("@ProtagonistOTS"), nd.ndSAMRole->text());
    page.setOrNoData(QStringLiteral("@SAMSpecificQuestion"), nd.popDFPQuestion->text());
    // The implication areas have no hint: an empty one shows its scaffold.
    page.setText(QStringLiteral("@SAMNeedGG"), nd.ndDFPGlobalGenre->toPlainText());
    page.setText(QStringLiteral("@SAMNeedSG"), nd.ndDFPSupportiveGenre->toPlainText());
    page.footer();
    return page;
}

} // namespace NarrativeDevicePage
