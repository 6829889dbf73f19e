/*
 * Fills the header placeholders shared by scene pages from a panel's idea chooser and scene data
 * panel, as those controls show them now.
 */
#include "scenepageheader.h"

#include "ctchooseidea.h"
#include "ctscenedata.h"
#include "ctscenepanel.h"
#include "formparts.h"
#include "pages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace ScenePage {

void setHeader(Pages::PageBuilder& page, const ctScenePanel& p)
{
    page.set(QStringLiteral("@ideacaption"), FormParts::shownText(p.ctChooseIdea1->popIdea));
    page.setText(QStringLiteral("@ideaexplanation"), p.ctChooseIdea1->taIdea->toPlainText());
    page.set(QStringLiteral("@sdcaption"), p.ctSceneData1->caption->text());
    page.set(QStringLiteral("@sdquadrant"), FormParts::shownText(p.ctSceneData1->popQuadrant));
    page.set(QStringLiteral("@commandment"), FormParts::shownText(p.ctSceneData1->popCommandment));
    // A checked Foolscap box prints "a"; an unchecked one prints "no".
    page.set(QStringLiteral("@isfoolscap"),
             p.ctSceneData1->cbFoolscapScene->isChecked() ? QStringLiteral("a") : QStringLiteral("no"));
}

} // namespace ScenePage
