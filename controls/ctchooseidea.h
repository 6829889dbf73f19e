#pragma once
// Current-project chooser at the top of the tool panels: every idea by title,
// the current project selected, and a read-only summary of it. Choosing
// another idea makes it the current project of the whole program, once
// every open window has let go of the current one (Globals::MayLeaveProject).
//
// Every chooser follows the current project: when another window switches it,
// this chooser selects the new project and raises SelectionChanged, so that
// its host reloads what it shows. It also reads its list anew whenever an
// idea is added, changed or deleted anywhere, so it never offers an idea
// that is gone.

#include <QWidget>

class QComboBox;
class QGroupBox;
class QPlainTextEdit;

class ctChooseIdea : public QWidget {
    Q_OBJECT
public:
    explicit ctChooseIdea(QWidget* parent = nullptr);

    QGroupBox* GroupBox1;
    QComboBox* popIdea; // row text the title, row tag (Qt::UserRole) the idea's id
    QPlainTextEdit* taIdea;

    // Fills the list and selects the current project, which raises
    // SelectionChanged once (no switch, no message). Runs once; the first
    // show runs it when the host has not.
    void popIdea_Opening();
    bool isOpened() const { return m_opened; }

    static QString noIdeaText();

signals:
    void SelectionChanged(int index);

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void popIdea_SelectionChanged(int index);
    void followState();
    void refreshList();
    void fillList();
    void selectQuietly(int index);
    void writeSummary();
    qint64 selectedTag() const;

    bool m_opened = false;
};
