#pragma once
// The dictionary editor. fld "CreateNewEntry" starts a new entry of the
// writer's own; any other value loads the entry of that field name.
// A built-in entry is never written in the main database: its edited copy
// goes to the system dictionary and is updated there from then on. The
// writer's own entries live in the user dictionary with their defaults.
//
// The action button closes the editor only when the entry was stored; a
// refused or failed save keeps it open with the writer's text.

#include "anchors.h"

#include <QDialog>
#include <memory>

class Database;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class dlgDictEdit : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString fld READ fld WRITE setFld)
public:
    explicit dlgDictEdit(QWidget* parent = nullptr);

    QString fld() const { return mfld; }
    // Meant to be set once, before the editor is shown.
    void setFld(const QString& value);

    // True when field name, caption and content all hold text (untrimmed).
    bool CheckFields() const;
    // Each reports its own failure and tells whether the entry was stored.
    bool dbInsert();
    bool dbUpdate();

    // What was noted when loading (tests read them).
    QString defaultCaption() const { return defCaption; }
    QString defaultContent() const { return defContent; }
    qint64 rowId() const { return id; }
    // The connection that holds the entry; null in insert mode.
    const std::shared_ptr<Database>& database() const { return usrDB; }

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* txtCaption = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QPlainTextEdit* taContent = nullptr;
    QPushButton* btnDBAction = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QCheckBox* cbSaveDefault = nullptr;
    QLineEdit* txtFldName = nullptr;

    static const QString& NewEntryKey();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void btnDBAction_Pressed();
    void Button2_Pressed();
    void Button3_Pressed();
    void cbSaveDefault_Opening();
    void txtFldName_Opening();

    // Reads the entry's row of one database; false when the query failed.
    bool loadRows(const std::shared_ptr<Database>& db, bool withDefaults, int& rows);

    QString mfld;
    QString defCaption;
    QString defContent;
    qint64 id = 0;
    std::shared_ptr<Database> usrDB;
    Anchors m_anchors{QSize(700, 500)};
};
