#pragma once
// The target-idea dialog: the writer picks the idea into which the current
// avatar is copied. It lists every idea by title and writes nothing.
//
// The opener creates it, connects Closing, runs it with modal().execDialog()
// and reads IdeaID in its handler: 0 when nothing was chosen (the cross,
// Escape, or "Copy avatar!" on the placeholder row), else the idea's id. The
// chosen row's text (the idea's title) is SelectedTitle().

#include <QDialog>

class ClickLabel;
class QComboBox;
class QLabel;
class QPushButton;

class dlgChooseIdea : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int action MEMBER action)
    Q_PROPERTY(qint64 IdeaID MEMBER IdeaID)
public:
    explicit dlgChooseIdea(QWidget* parent = nullptr);

    // 1 when "Copy avatar!" closed it with an idea chosen, else 0.
    int action = 0;
    qint64 IdeaID = 0;

    ClickLabel* lblClose = nullptr;
    QLabel* lblCaption = nullptr;
    QLabel* lblDescription = nullptr;
    QComboBox* popIdea = nullptr;    // row tag (Qt::UserRole): the idea's id, 0 for "-- Select --"
    QPushButton* Button1 = nullptr;

    QString SelectedTitle() const;

signals:
    void Closing(dlgChooseIdea* dialog);

public slots:
    // Every way of closing ends here; Closing is raised once, before the
    // modal call returns.
    void done(int r) override;

private:
    void popIdea_Opening();
    void Button1_Pressed();
    void lblClose_MouseDown();

    bool m_chosen = false;
    bool m_closing = false;
};
