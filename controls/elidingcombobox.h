#pragma once
// A drop-down list whose closed field shows a text longer than the field
// with an ellipsis at its end, so that the writer sees it goes on; Qt's own
// field cuts it off at the arrow without a sign.

#include <QComboBox>

class ElidingComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit ElidingComboBox(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* e) override;
};
