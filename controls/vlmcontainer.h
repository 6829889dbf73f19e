#pragma once
// Base of the tool panels: loads and clears all bound controls of the panel.
//
// The panel's own controls are those on the panel, in its group boxes, tab
// pages, frames and scroll areas (widgets of Qt's own classes). Widgets of the
// program's own container classes embedded in the panel (the current-project
// chooser, lists, other panels) keep their bound controls to themselves.
//
// Every bound control remembers the row it shows and writes only there; a
// selection that the program makes in a popup shows a value of the row now
// current and binds the popup to that row. When
// the state object is replaced (another current project), each bound control
// that shows a row which is no longer current reloads itself: Idea controls
// show the new project, Scenes/TPPC/Avatar controls clear and rest until a row
// is chosen again.

#include <QWidget>

class vlmContainer : public QWidget {
    Q_OBJECT
public:
    explicit vlmContainer(QWidget* parent = nullptr);

    // Loads every bound text field, text area, radio group, popup and label.
    virtual void DisplayVLMData();
    // Empties every bound text field and text area and clears every bound
    // radio group, without writing; popups and labels keep what they show.
    virtual void ClearVLMFields();

    // The panel's own widgets, depth first in the order of creation.
    static QList<QWidget*> OwnControls(const QWidget* container);
};
