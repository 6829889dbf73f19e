#pragma once
// The scene list: the scenes of a project in plan order (quadrant, then
// commandment; within a cell the Foolscap scene first, then in the order
// they were added), one row each with the scene's id as its row tag. It
// reads the database and writes nothing.
//
// A panel that embeds it (with the scene data panel beside it) loads the
// scene the writer picks: SceneSelected carries the scene's id, once the
// list has made it the current scene of the program. Clearing or refilling
// the list never raises it, and a selection that the program makes (by
// SelectScene) raises it just as a click does.

#include <QWidget>

class QGroupBox;
class QTreeWidget;

class ctScenes : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDesignWidth = 764;
    static constexpr int kDesignHeight = 150;

    explicit ctScenes(QWidget* parent = nullptr);
    ~ctScenes() override;

    QGroupBox* gbScenes = nullptr;
    // Columns "Q-Com", "Caption", "FC"; the row tag (Qt::UserRole of
    // column 0) is the scene's id.
    QTreeWidget* lbScenes = nullptr;

    // Lists the scenes of the current project anew, with no row selected.
    // Without a current project the list stays empty and says so.
    void ShowScenes();
    // Empties the list without a word (the project shown is gone).
    void Clear();

    // The project whose scenes the list shows; 0 when it shows none.
    qint64 projectId() const { return m_projectId; }
    // The scene of the selected row; 0 when no row is selected.
    qint64 SelectedSceneID() const;
    // Selects the first row of the scene, as a click does; false (and no
    // change) when the list has no such row.
    bool SelectScene(qint64 sceneId);

signals:
    // A row was selected; the scene is now the program's current scene.
    void SceneSelected(qint64 sceneId);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void lbScenes_SelectionChanged();

    qint64 m_projectId = 0;
};
