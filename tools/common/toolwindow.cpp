/*
 * Builds a standalone tool window around one tool panel and the explanation panel. The constructor
 * takes the title and icon from the tool registered under the key and creates the explanation
 * panel. A subclass then calls setPanel, place and placeExplanation, and calls finish last. finish
 * anchors the explanation, lays everything out and runs the panel's first load. Afterwards
 * resizeEvent re-applies the same anchors, and closeEvent lets the window close only when WayOut
 * allows it.
 */
#include "toolwindow.h"

#include "cthtml.h"
#include "dictionaryitem.h"
#include "registry.h"
#include "toolpanel.h"
#include "wayout.h"

#include <QCloseEvent>
#include <QLabel>

ToolWindow::ToolWindow(const QString& key, Qt::WindowFlags flags) : QWidget(nullptr, flags)
{
    const ToolEntry* tool = Registry::tool(key);
    // A key with no registered tool leaves the icon and title empty rather than failing.
    if (tool)
        m_icon = tool->icon;
    SetUpWindow(this, key, tool ? tool->title : QString(), QSize(1280, 720), QSize(1280, 720));
    setMaximumSize(32000, 32000);

    ctHTML1 = new ctHTML(this);
    ctHTML1->setObjectName(QStringLiteral("ctHTML1"));
    ctHTML1->setShowCloseButton(true);
    connect(ctHTML1, &ctHTML::CloseExplanation, this, &ToolWindow::explanationClosed);
}

void ToolWindow::setPanel(ToolPanel* panel, const QRect& designed, int sides)
{
    m_panel = panel;
    panel->setToolIcon(m_icon);
    if (!designed.isNull())
        m_anchors.add(panel, designed, sides);
    connect(panel, &ToolPanel::GetHelp, this, &ToolWindow::showHelp);
}

void ToolWindow::placeExplanation(const QRect& designed)
{
    m_explanation = designed;
}

void ToolWindow::setExplanationIntro(const QString& text)
{
    ctHTML1->lblExplanation->setText(text);
}

void ToolWindow::place(QWidget* widget, const QRect& designed, int sides)
{
    m_anchors.add(widget, designed, sides);
}

void ToolWindow::finish()
{
    // The explanation is anchored last, at the rectangle placeExplanation left or the default
    // beside a 764-wide panel, and on all sides, so it follows every resize.
    m_anchors.add(ctHTML1, m_explanation, Anchors::All);
    m_anchors.apply(size());
    CenterOnMainScreen(this);
    if (m_panel)
        m_panel->Opening();
}

void ToolWindow::explanationClosed()
{
    if (m_panel)
        m_panel->setFld(QString());
}

void ToolWindow::showHelp(const QString& key)
{
    ctHTML1->setFld(key);
}

void ToolWindow::closeEvent(QCloseEvent* event)
{
    // Whatever way the window closes, what was typed in it and is not
    // stored is asked about first.
    if (!WayOut::mayClose(this)) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void ToolWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_anchors.apply(size());
}
