#pragma once
#include <QString>
#include <QWidget>

// An image view that draws one of the program's pictures into its box, sharp
// at any device pixel ratio. A clickable view emits pressed() when a mouse
// button goes down on it and leaves the press unclaimed.
class PictureView : public QWidget {
    Q_OBJECT
public:
    explicit PictureView(const QString& pictureName, QWidget* parent = nullptr);
    QString pictureName() const { return m_name; }
    void setClickable(bool clickable);
    bool isClickable() const { return m_clickable; }

signals:
    void pressed();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QString m_name;
    bool m_clickable = false;
};
