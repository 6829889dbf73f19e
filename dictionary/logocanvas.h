#pragma once
// The product logo drawn over the whole canvas, as the dictionary windows
// show it. The picture is read once from the resources folder and shared.

#include <QImage>
#include <QWidget>

class LogoCanvas : public QWidget {
    Q_OBJECT
public:
    explicit LogoCanvas(QWidget* parent = nullptr);

    // The picture "LogoVellumory_200x200"; null when the resources lack it.
    static const QImage& Logo();

protected:
    void paintEvent(QPaintEvent* event) override;
};
