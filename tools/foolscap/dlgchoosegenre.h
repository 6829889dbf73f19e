#pragma once
// The genre-choice dialog of the skeleton scenes: every content genre (save
// mode, what = 1) or the genres that have skeleton scenes (load mode,
// what = 2). It writes nothing; the opener reads Action and GenreItem in its
// handler of Closing, which runs before the modal call returns.

#include "tooldialog.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

class dlgChooseGenre : public ToolDialog {
    Q_OBJECT
    Q_PROPERTY(int what READ what WRITE setWhat)
public:
    explicit dlgChooseGenre(QWidget* parent = nullptr);

    // The chosen genre's id; 0 when the dialog closed without a choice.
    qint64 Action = 0;
    // The chosen row's text: caption, " (", category, ")".
    QString GenreItem;

    int what() const { return mwhat; }
    // Stores the mode and fills the dialog for it.
    void setWhat(int mode);
    void ShowGenres();

    QLabel* lblCaption = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QComboBox* popGenre = nullptr;
    QPushButton* btnAction = nullptr;

signals:
    void Closing(dlgChooseGenre* dialog);

protected:
    void decideAction(int) override { action = Action != 0 ? 1 : 0; }
    void raiseClosing() override { emit Closing(this); }

private:
    void btnAction_Pressed();

    int mwhat = 0;
};
