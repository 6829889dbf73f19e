#include "synthesispage.h"

#include "ctchooseidea.h"
#include "ctsceneeventsynthesis.h"
#include "ctscenedata.h"
#include "pages.h"
#include "vlmpopup.h"
#include "vlmtextarea.h"
#include "vlmtextfield.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace SynthesisPage {

namespace {

QString selectedText(const QComboBox* popup)
{
    return popup->currentIndex() < 0 ? QString() : popup->currentText();
}

} // namespace

QString Build(const ctSceneEventSynthesis& p)
{
    // Every value is what the control shows now; a text area that is empty
    // shows (and prints) its hint.
    Pages::PageBuilder page(Pages::Template(QStringLiteral("scene_event_synthesis")));
    page.set(QStringLiteral("@ideacaption"), selectedText(p.ctChooseIdea1->popIdea));
    page.setText(QStringLiteral("@ideaexplanation"), p.ctChooseIdea1->taIdea->toPlainText());
    page.set(QStringLiteral("@sdcaption"), p.ctSceneData1->caption->text());
    page.set(QStringLiteral("@sdquadrant"), selectedText(p.ctSceneData1->popQuadrant));
    page.set(QStringLiteral("@commandment"), selectedText(p.ctSceneData1->popCommandment));
    page.set(QStringLiteral("@isfoolscap"),
             p.ctSceneData1->cbFoolscapScene->isChecked() ? QStringLiteral("a") : QStringLiteral("no"));
    page.setText(QStringLiteral("@otsscene"), p.otsaction->toPlainText());
    page.setText(QStringLiteral("@atsprotglob"), p.atstacticglobaprot->toPlainText());
    page.setText(QStringLiteral("@atsprotsce"), p.atstacticsceneprot->toPlainText());
    page.setText(QStringLiteral("@atsantglob"), p.atstacticglobalant->toPlainText());
    page.setText(QStringLiteral("@atsantsce"), p.atstacticsceneant->toPlainText());
    page.setText(QStringLiteral("@btsvalueschanged"), p.btsvaluechange->toPlainText());
    page.set(QStringLiteral("@btsfrom"), p.btsvaluefrom->text());
    page.set(QStringLiteral("@btsto"), p.btsvalueto->text());
    page.set(QStringLiteral("@tocrisisoptions"), selectedText(p.tooptions));
    page.setText(QStringLiteral("@tocrisisdescription"), p.tooptionstxt->toPlainText());
    page.set(QStringLiteral("@toybnachoice"), selectedText(p.toybna));
    page.setText(QStringLiteral("@toybnadescription"), p.toybnatxt->toPlainText());
    page.set(QStringLiteral("@formulamodel"), selectedText(p.sesformulaid));
    page.setText(QStringLiteral("@formuladescription"), p.seformula->toPlainText());
    page.footer();
    return page;
}

} // namespace SynthesisPage
