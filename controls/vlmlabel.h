#pragma once
// Bound label: shows one column of one row; it never writes.

#include "boundfield.h"

#include <QLabel>

class vlmLabel : public QLabel, public BoundField {
    Q_OBJECT
    Q_PROPERTY(QString vlmIDFldName MEMBER vlmIDFldName)
    Q_PROPERTY(QString vlmTable MEMBER vlmTable)
public:
    explicit vlmLabel(QWidget* parent = nullptr);
    vlmLabel(const QString& name, const QString& table, QWidget* parent = nullptr);

    virtual void dbDisplayData();
    virtual void ClearField();

signals:
    void NoData();

protected:
    void showNoRow() override { setText(QString()); }
    // A label takes no input either way.
    void setAcceptsInput(bool) override {}
    void reload() override { dbDisplayData(); }
};
