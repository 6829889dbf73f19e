#pragma once
#include <QMainWindow>

// The start window.
class wStart : public QMainWindow {
    Q_OBJECT
public:
    explicit wStart(QWidget* parent = nullptr);
};
