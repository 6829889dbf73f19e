#pragma once
// A label that acts when the mouse button goes down and leaves the press
// unhandled, as the program's clickable labels do.

#include <QLabel>

class ClickLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickLabel(const QString& text = {}, QWidget* parent = nullptr);

signals:
    void Pressed();

protected:
    void mousePressEvent(QMouseEvent* e) override;
};
