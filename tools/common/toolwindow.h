#pragma once
// Base of the tool windows: the window's title and size, a white
// background, the tool panel on the left and the explanation panel with its
// close cross on the right. The panel's help keys go to the explanation
// panel; closing the explanation empties the panel's key. Tool windows stand
// on their own (no parent); the opener decides their lifetime.
//
// The window's title and its panel's icon are those its tool registered
// under the window's key; the panel's first load (ToolPanel::Opening) runs
// when the window is finished.

#include "anchors.h"

#include <QWidget>

class ctHTML;
class ToolPanel;

class ToolWindow : public QWidget {
    Q_OBJECT
public:
    ctHTML* ctHTML1 = nullptr;
    ToolPanel* panel() const { return m_panel; }

protected:
    // Title bars with the close button alone, or with minimise and maximise too.
    static constexpr Qt::WindowFlags kCloseButton = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                    Qt::WindowCloseButtonHint;
    static constexpr Qt::WindowFlags kCloseMinMaxButtons = kCloseButton | Qt::WindowMinMaxButtonsHint;

    // key: the registered tool's key, the window's object name.
    explicit ToolWindow(const QString& key, Qt::WindowFlags flags = Qt::Window);

    // Puts the panel in place and wires its help keys (a panel embedded in a
    // container of the window's own is placed by the window itself: pass an
    // empty rectangle).
    void setPanel(ToolPanel* panel, const QRect& designed, int sides = Anchors::Left | Anchors::Top | Anchors::Bottom);
    // Makes the window's panel, named `name`, and puts it in place.
    template <typename Panel> Panel* addPanel(const char* name, const QRect& designed)
    {
        auto* panel = new Panel(this);
        panel->setObjectName(QString::fromLatin1(name));
        setPanel(panel, designed);
        return panel;
    }
    // Places the explanation panel (by default right of a panel 764 wide).
    void placeExplanation(const QRect& designed);
    // The line above the explanation until a key is shown.
    void setExplanationIntro(const QString& text);
    // Places another widget of the window.
    void place(QWidget* widget, const QRect& designed, int sides);
    // Lays everything out, centres the window on the main screen and runs
    // the panel's first load; the last step of a window's constructor.
    void finish();

    // The explanation's close cross: the panel's key becomes empty.
    virtual void explanationClosed();
    // A help key of the panel: shown in the explanation panel.
    void showHelp(const QString& key);

    // Closes only when every form and field in it lets go of what it holds
    // (the writer's answer).
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    Anchors m_anchors{QSize(1280, 720)};

private:
    ToolPanel* m_panel = nullptr;
    QString m_icon;
    QRect m_explanation{796, 20, 465, 676};
};
