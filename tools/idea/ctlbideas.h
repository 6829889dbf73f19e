#pragma once
// The idea list of the Idea window: every idea by title, or the ideas that
// match a search text, one row each with the idea's id as its row tag. It
// reports the writer's selection and writes nothing.

#include <QWidget>

class QTreeWidget;

class ctLBIdeas : public QWidget {
    Q_OBJECT
public:
    explicit ctLBIdeas(QWidget* parent = nullptr);

    // Columns "Title", "Scenario", "Created", "Modified"; the tag (Qt::UserRole
    // of column 0) is the idea's id.
    QTreeWidget* lbIdea = nullptr;

    // Every idea, by title.
    void ShowIdeas();
    // The ideas whose title, what-if, inciting incident and protagonist,
    // joined, contain the text ("%" and "_" act as the database's wildcards).
    // An empty column counts as empty text, so it hides no idea.
    void SearchIdeas(const QString& text);
    // Selects the idea's row (none when it is not listed or id <= 0),
    // raising nothing.
    void selectQuietly(qint64 id);

signals:
    // The selected idea's id, or -1 when no row is selected. Refilling the
    // list raises nothing: the owner decides what a reload means for it.
    void SelChanged(qint64 id);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fill(const QString& sql, const QVariantList& params);
    void lbIdea_SelectionChanged();
};
