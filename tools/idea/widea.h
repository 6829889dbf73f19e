#pragma once
// The Idea window: the idea panel on the left, the explanation panel on the
// right. Every click on the start window's Idea tile opens a new one.

#include "anchors.h"

#include <QWidget>

class ctHTML;
class ctIdea;

class wIdea : public QWidget {
    Q_OBJECT
public:
    explicit wIdea(QWidget* parent = nullptr);

    ctIdea* ctIdea1 = nullptr;
    ctHTML* ctHTML1 = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ctIdea1_GetHelp(const QString& key);
    void ctHTML1_CloseExplanation();
    void ctHTML1_Opening();

    Anchors m_anchors{QSize(1280, 720)};
};
