#pragma once
// The dictionary window: one explanation entry, named by a dictionary item
// id, in an explanation panel of its own, with a search field to go on.
// Every opening makes a new window; it deletes itself when closed.

#include "anchors.h"

#include <QWidget>

class ctHTML;
class ctSearch;
class LogoCanvas;
class QLabel;

class wSearch : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString id READ id WRITE setId)
public:
    explicit wSearch(QWidget* parent = nullptr);

    QString id() const { return mid; }
    // Shows the entry that the id names: its field name's page in the panel.
    void setId(const QString& value);

    LogoCanvas* cnvIcon = nullptr;
    QLabel* lblCaption = nullptr;
    QLabel* Label1 = nullptr;
    ctHTML* ctHTML1 = nullptr;
    ctSearch* ctSearch1 = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ctSearch1_PerformSearch();
    void ctSearch1_Pressed(const QString& text);

    QString mid;
    Anchors m_anchors{QSize(800, 600)};
};
