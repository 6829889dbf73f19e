#pragma once
// The explanation panel beside every tool: turns a help key into a page and
// offers "Edit ..." (dictionary editor), "Print!" (print preview) and a close
// cross that asks the window to clear the key.
//
// Help keys, told apart in this order: "" (the empty page); a key without
// "||" (a dictionary entry); "html||" + a whole page (that page); any other
// key with "||": row id "||" table name (a reference row).

#include "anchors.h"

#include <QHash>
#include <QStringList>
#include <QWidget>

class HtmlView;
class QLabel;
class QPushButton;
class QTimer;
struct QueryResult;

class ctHTML : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString fld READ fld WRITE setFld)
    Q_PROPERTY(bool bShowCloseButton READ showCloseButton WRITE setShowCloseButton)
public:
    explicit ctHTML(QWidget* parent = nullptr);

    QString fld() const { return mfld; }
    // Renders the key's page, every time, also for the key already shown.
    void setFld(const QString& key);

    bool showCloseButton() const { return bShowCloseButton; }
    // Set by the window before its first non-empty key when the cross must
    // never show (the dictionary window).
    void setShowCloseButton(bool show);

    // The page of the last non-empty key; what "Print!" prints.
    QString htmlCode() const { return HTMLCode; }

    // Loads the current key again, or the empty page for the empty key.
    void LoadHTML();
    // The dictionary entry page of a field name; hides the three controls
    // when no dictionary holds a content for it.
    QString GetDictItem(const QString& key);
    // The page of the reference row that "id||Table" names; empty when no
    // row answers or the table has no page.
    QString GetTableItem(const QString& key);
    QString GetTableItemHTML(const QStringList& fields, const QueryResult& rows, int row);
    // Runs when the dictionary editor has closed: shows the stored state.
    void dlgDictClose();

    // The reference tables that have a page of their own; no other name
    // taken from a help key reaches SQL text.
    static const QStringList& PageTables();

    HtmlView* html = nullptr;
    QLabel* lblExplanation = nullptr;
    QPushButton* btnDictEdit = nullptr;
    QLabel* lblClose = nullptr;
    QPushButton* btnPrint = nullptr;
    QTimer* Timer1 = nullptr;

signals:
    void CloseExplanation();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void btnDictEdit_Pressed();
    void btnPrint_Pressed();
    void Timer1_Action();
    // One box for a failed look-up of a key (several failed queries
    // included), and none while the same key fails the same way again, nor
    // for another program's lock while a typed text waits unstored (the
    // text's own box has told of it).
    void reportLookup(const QString& key, QStringList errors);

    QString mfld;
    bool bShowCloseButton = true;
    QString HTMLCode;
    QHash<QString, QString> m_reported; // key -> failure already shown
    QWidget* Rectangle1 = nullptr;
    Anchors m_anchors{QSize(465, 656)};
};
