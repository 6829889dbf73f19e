#pragma once
// The avatar list: the avatars of one project, one row per avatar (name,
// sex, role, want), ordered by role. Choosing a row makes that avatar the
// current one and raises AvatarSelected with its id (0: no row selected).

#include <QWidget>

class QGroupBox;
class QTreeWidget;

class ctAvatarList : public QWidget {
    Q_OBJECT
public:
    explicit ctAvatarList(QWidget* parent = nullptr);

    QGroupBox* GroupBox1 = nullptr;
    QTreeWidget* lbAvatar = nullptr; // row tag (Qt::UserRole of column 0): the avatar's id

    // Reloads the avatars of the project and selects the row of select (none
    // when it is not listed); raises AvatarSelected once with the result.
    void ShowAvatars(qint64 project, qint64 select);
    void Clear();
    qint64 selectedId() const;
    // Selects the row of id (none for 0) without raising AvatarSelected: the
    // panel keeps showing that avatar after the writer took a choice back.
    void selectQuietly(qint64 id);

signals:
    void AvatarSelected(qint64 id);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void lbAvatar_SelectionChanged();
};
