#pragma once
// The target-idea dialog: the writer picks the idea into which the current
// avatar is copied. It lists every idea by title and writes nothing.
//
// The opener creates it, connects Closing, runs it with modal().execDialog()
// and reads IdeaID in its handler: 0 when nothing was chosen (the cross,
// Escape, or "Copy avatar!" on the placeholder row), else the idea's id. The
// chosen row's text (the idea's title) is SelectedTitle().

#include "tooldialog.h"

class QComboBox;
class QLabel;
class QPushButton;

class dlgChooseIdea : public ToolDialog {
    Q_OBJECT
    Q_PROPERTY(qint64 IdeaID MEMBER IdeaID)
public:
    explicit dlgChooseIdea(QWidget* parent = nullptr);

    // action: 1 when "Copy avatar!" closed it with an idea chosen, else 0.
    qint64 IdeaID = 0;

    QLabel* lblCaption = nullptr;
    QLabel* lblDescription = nullptr;
    QComboBox* popIdea = nullptr; // row tag (Qt::UserRole): the idea's id, 0 for "-- Select --"
    QPushButton* Button1 = nullptr;

    QString SelectedTitle() const;

signals:
    void Closing(dlgChooseIdea* dialog);

protected:
    void decideAction(int r) override;
    void raiseClosing() override { emit Closing(this); }

private:
    void popIdea_Opening();
    void Button1_Pressed();

    bool m_chosen = false;
};
