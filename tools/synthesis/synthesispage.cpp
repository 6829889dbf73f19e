/*
 * Fills the scene event synthesis page template from one panel's controls and returns the result
 * as a string. The shared scene header goes in first, then each tab's text areas, fields and
 * pop-ups, and the footer last.
 */
#include "synthesispage.h"

#include "ctsceneeventsynthesis.h"
#include "formparts.h"
#include "pages.h"
#include "scenepageheader.h"
#include "vlmpopup.h"
#include "vlmtextarea.h"
#include "vlmtextfield.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace SynthesisPage {

using FormParts::shownText;

QString Build(const ctSceneEventSynthesis& p)
{
    // Every value is what the control shows now; a text area that is empty
    // shows (and prints) its hint.
    Pages::PageBuilder page(Pages::Template(QStringLiteral("scene_event_synthesis")));
    // The header's placeholders come from the scene panel that the synthesis panel derives from.
    ScenePage::setHeader(page, p);
    // Multi-line areas go in through setText, while single-line fields and pop-up choices go in
    // through set.
    page.setText(QStringLiteral("@otsscene"), p.otsaction->toPlainText());
    page.setText(QStringLiteral("@atsprotglob"), p.atstacticglobaprot->toPlainText());
    page.setText(QStringLiteral("@atsprotsce"), p.atstacticsceneprot->toPlainText());
    page.setText(QStringLiteral("@atsantglob"), p.atstacticglobalant->toPlainText());
    page.setText(QStringLiteral("@atsantsce"), p.atstacticsceneant->toPlainText());
    page.setText(QStringLiteral("@btsvalueschanged"), p.btsvaluechange->toPlainText());
    page.set(QStringLiteral("@btsfrom"), p.btsvaluefrom->text());
    page.set(QStringLiteral("@btsto"), p.btsvalueto->text());
    page.set(QStringLiteral("@tocrisisoptions"), shownText(p.tooptions));
    page.setText(QStringLiteral("@tocrisisdescription"), p.tooptionstxt->toPlainText());
    page.set(QStringLiteral("@toybnachoice"), shownText(p.toybna));
    page.setText(QStringLiteral("@toybnadescription"), p.toybnatxt->toPlainText());
    page.set(QStringLiteral("@formulamodel"), shownText(p.sesformulaid));
    page.setText(QStringLiteral("@formuladescription"), p.seformula->toPlainText());
    // The footer comes after every placeholder of the page is filled.
    page.footer();
    return page;
}

} // namespace SynthesisPage
