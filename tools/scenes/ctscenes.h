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
// SelectScene) raises it just as a click does. The panel may hold edits of
// the scene it shows: it is asked first (mayChoose), and a choice it
// refuses changes nothing but the selection, which it puts back.
//
// A scene that a scene data panel deletes, or that a write finds gone,
// leaves every open list at once (SceneDeleted); a row picked whose scene is
// gone all the same says so and reads the list anew. No list loads a scene
// that is not there.

#include <QWidget>
#include <functional>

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
    // Selects the scene's row, or no row for 0, raising nothing.
    void selectQuietly(qint64 sceneId);

    // Asked with the scene of a row just selected, before it becomes the
    // current scene: false keeps the current scene and raises nothing (the
    // asker puts the selection back).
    std::function<bool(qint64 sceneId)> mayChoose;

    // Tells every open list that the scene is gone: each drops its row and
    // raises SceneGone.
    static void SceneDeleted(qint64 sceneId);
    // The text that tells the writer a scene is gone.
    static QString SceneGoneText();

signals:
    // A row was selected; the scene is now the program's current scene.
    void SceneSelected(qint64 sceneId);
    // The scene is gone (deleted here or in another window); the list has
    // dropped its row. A host that shows it lets go of it.
    void SceneGone(qint64 sceneId);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void lbScenes_SelectionChanged();
    // Removes the scene's rows without raising a selection, then SceneGone.
    void dropScene(qint64 sceneId);

    qint64 m_projectId = 0;
};
