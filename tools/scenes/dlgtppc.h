#pragma once
// The two detail dialogs of a turning point or progressive complication:
// dlgPC (event, category, description) and dlgTP (the same, then the "How?"
// pair "Active" / "Revelatory", the initial strategy and the change). Each
// edits the TPPC row its opener names when it creates the dialog, field by
// field as the writer types; it never follows a row that another window
// makes current meanwhile.
//
// Choosing the other kind in the category pop-up stores it and closes the
// dialog; its opener then opens the other dialog on the same row. Choosing
// the placeholder puts the dialog's own kind back. During Closing the
// dialog's tppccategory still shows the kind it showed last.

#include "tooldialog.h"

class QLabel;
class vlmCheckbox;
class vlmPopup;
class vlmTextArea;
class vlmTextfield;

class dlgTPPCDetails : public ToolDialog {
    Q_OBJECT
public:
    // The row the dialog edits.
    qint64 tppcId() const { return m_tppcId; }
    // 1 for the progressive-complication dialog, 2 for the turning-point one.
    int kind() const { return m_kind; }

    QLabel* Label1 = nullptr;
    QLabel* Label18 = nullptr;
    QLabel* Label19 = nullptr;
    QLabel* Label20 = nullptr;
    vlmTextfield* tppcevent = nullptr;
    vlmPopup* tppccategory = nullptr;
    vlmTextArea* tppccontent = nullptr;

signals:
    void Closing(dlgTPPCDetails* dialog);

protected:
    dlgTPPCDetails(const QString& name, int kind, qint64 tppcId, QSize size, int fieldLeft, QWidget* parent);

    void raiseClosing() override { emit Closing(this); }
    // Loads the bound controls in their order (the program's own filling
    // writes nothing).
    virtual void load();
    void resizeEvent(QResizeEvent* e) override;
    void placeFields();

    QLabel* label(const char* name, const QString& text, int top);
    int m_fieldLeft;

private:
    void tppccategory_SelectionChanged();

    int m_kind;
    qint64 m_tppcId;
};

class dlgPC : public dlgTPPCDetails {
    Q_OBJECT
public:
    explicit dlgPC(qint64 tppcId, QWidget* parent = nullptr);
};

class dlgTP : public dlgTPPCDetails {
    Q_OBJECT
public:
    explicit dlgTP(qint64 tppcId, QWidget* parent = nullptr);

    QLabel* Label21 = nullptr;
    QLabel* Label22 = nullptr;
    QLabel* Label23 = nullptr;
    // The "How?" pair: index 0 "Active", index 1 "Revelatory".
    vlmCheckbox* tphow[2] = {nullptr, nullptr};
    vlmTextfield* tpinitstrategy = nullptr;
    vlmTextfield* tpchange = nullptr;

    // The stored value of the pair: "1" or "0" for each box, in order.
    static QString HowValue(bool active, bool revelatory);

protected:
    void load() override;

private:
    void tphow_Opening();
    void tphow_ValueChanged(vlmCheckbox* box);
};
