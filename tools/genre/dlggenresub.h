#pragma once
// The sub-genre dialog: the categories of one content genre's sub-genres,
// the sub-genres of the chosen category, and the explanation and examples of
// the chosen sub-genre. It reads the reference rows and writes nothing; the
// opener takes the choice in its handler of Closing (action 1: OK, 0: the
// close cross), from the selected row of popSubGenre (tag: the sub-genre's
// id; the placeholder row has none).

#include "tooldialog.h"

class QComboBox;
class QLabel;
class QPushButton;

class dlgGenreSub : public ToolDialog {
    Q_OBJECT
public:
    explicit dlgGenreSub(QWidget* parent = nullptr);

    // The content genre whose sub-genres are offered; set before idSubGenre.
    qint64 idGenre = 0;
    // The sub-genre to preselect (0: none). Setting it loads the dialog.
    qint64 idSubGenre() const { return midSubGenre; }
    void setIdSubGenre(qint64 id);

    // The id of the chosen sub-genre; 0 on the placeholder row.
    qint64 chosenSubGenre() const;

    static QString placeholder();

    QLabel* lblCaption = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* popCategory = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* popSubGenre = nullptr;
    QLabel* lblExplanation = nullptr;
    QPushButton* btnAction = nullptr;

signals:
    void Closing(dlgGenreSub* dialog);

protected:
    void raiseClosing() override { emit Closing(this); }

private:
    void popCategory_SelectionChanged(int index);
    void popSubGenre_SelectionChanged(int index);

    qint64 midSubGenre = 0;
};
