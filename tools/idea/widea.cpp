#include "widea.h"

#include "cthtml.h"
#include "ctidea.h"
#include "dictionaryitem.h"

#include <QLabel>

wIdea::wIdea(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("wIdea"));
    setWindowTitle(QStringLiteral("Vellumory: Idea"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setMinimumSize(1280, 720);
    setMaximumSize(32000, 32000);
    resize(1280, 720);

    ctIdea1 = new ctIdea(this);
    ctIdea1->setObjectName(QStringLiteral("ctIdea1"));
    m_anchors.add(ctIdea1, QRect(20, 20, 764, 680), Anchors::Left | Anchors::Top | Anchors::Bottom);

    ctHTML1 = new ctHTML(this);
    ctHTML1->setObjectName(QStringLiteral("ctHTML1"));
    ctHTML1->setShowCloseButton(true);
    m_anchors.add(ctHTML1, QRect(796, 20, 465, 676), Anchors::All);

    connect(ctIdea1, &ctIdea::GetHelp, this, &wIdea::ctIdea1_GetHelp);
    connect(ctHTML1, &ctHTML::CloseExplanation, this, &wIdea::ctHTML1_CloseExplanation);

    // The openings, in the order the controls open: the explanation panel's
    // label, then the tab panel's help key (the list filled itself).
    ctHTML1_Opening();
    ctIdea1->tpIdea_Opening();

    m_anchors.apply(size());
    CenterOnMainScreen(this);
}

void wIdea::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_anchors.apply(size());
}

void wIdea::ctIdea1_GetHelp(const QString& key)
{
    ctHTML1->setFld(key);
}

void wIdea::ctHTML1_CloseExplanation()
{
    ctIdea1->setFld(QString());
}

void wIdea::ctHTML1_Opening()
{
    ctHTML1->lblExplanation->setText(QStringLiteral("For explanations move your mouse over the fields."));
}
