/*
 * Fills the point_of_view page template from what the panel shows: the summary text and the chosen
 * caption of each of the three radio groups, followed by the footer.
 */
#include "pointofviewpage.h"

#include "ctpointofview.h"
#include "pages.h"
#include "vlmradiogroup.h"

#include <QPlainTextEdit>
#include <QRadioButton>

namespace PointOfViewPage {

namespace {

QString chosenCaption(const vlmRadioGroup* group)
{
    // When no button answers the selected index, for example when nothing is chosen, the page
    // shows "[Not selected]".
    const QRadioButton* b = group->button(group->SelectedIndex());
    return b ? b->text() : QStringLiteral("[Not selected]");
}

} // namespace

QString Build(const ctPointOfView& pov)
{
    Pages::PageBuilder page(Pages::Template(QStringLiteral("point_of_view")));
    page.setText(QStringLiteral("@AuthorSam"), pov.taAuthorSam->toPlainText());
    page.set(QStringLiteral("@povPerson"), chosenCaption(pov.povPerson));
    page.set(QStringLiteral("@povTense"), chosenCaption(pov.povTense));
    page.set(QStringLiteral("@povMode"), chosenCaption(pov.povMode));
    page.footer();
    return page;
}

} // namespace PointOfViewPage
