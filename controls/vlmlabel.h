#pragma once
// Bound label: shows one column of one row on one line (OneLineLabel); it
// never writes.

#include "boundfield.h"
#include "onelinelabel.h"

class vlmLabel : public OneLineLabel, public BoundField {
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
