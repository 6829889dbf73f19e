#pragma once
// Bound label: shows one column of one row; it never writes.

#include <QLabel>

class vlmLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString vlmIDFldName MEMBER vlmIDFldName)
    Q_PROPERTY(QString vlmTable MEMBER vlmTable)
public:
    explicit vlmLabel(QWidget* parent = nullptr);
    vlmLabel(const QString& name, const QString& table, QWidget* parent = nullptr);

    QString vlmIDFldName = QStringLiteral("id");
    QString vlmTable;

    virtual void dbDisplayData();
    virtual void ClearField();
    qint64 boundRowId() const { return m_row; }

signals:
    void NoData();

protected:
    virtual bool CheckFld();

private:
    void followState();
    qint64 id = 0;
    qint64 m_row = 0;
};
