#pragma once
// Small shared widgets: the link label, the one-line text-entry dialog, the
// canvas that relays help keys and print requests, the template button and
// the check box with a displayData flag.

#include "tooldialog.h"
#include <QCheckBox>

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

class ClickLabel;
class QLineEdit;

// A label that opens its http or https address in the default browser when
// pressed. Other schemes are never handed on.
class LinkLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString URL MEMBER URL)
public:
    explicit LinkLabel(const QString& text = {}, QWidget* parent = nullptr);
    QString URL;

signals:
    void MouseDown(int x, int y);

protected:
    void mousePressEvent(QMouseEvent* e) override;
};

// Modal dialog for one line of text. "OK" (also Return) sets action 1, the
// cross sets 0; Closing(dialog) is raised before the modal call returns.
class dlgGenTxtFld : public ToolDialog {
    Q_OBJECT
public:
    explicit dlgGenTxtFld(QWidget* parent = nullptr);

    QLabel* lblCaption;
    QLineEdit* txtInput;
    QPushButton* btnAction;

signals:
    void Closing(dlgGenTxtFld* dialog);

protected:
    void raiseClosing() override { emit Closing(this); }
    void resizeEvent(QResizeEvent* e) override;
};

// Relays the help key and the print request of the panel inside it to its
// window. It draws nothing; QWidget::scroll() moves the panel inside it.
class vlmCanvas : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString fld READ fld WRITE setFld)
public:
    explicit vlmCanvas(QWidget* parent = nullptr);
    QString fld() const { return mfld; }
    // Stores the key and raises GetHelp, every time.
    void setFld(const QString& key);
    virtual void PrintContainer();

signals:
    void GetHelp(const QString& key);
    void Print();

private:
    QString mfld;
};

class vlmButton : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(QString GenreTemplate MEMBER GenreTemplate)
public:
    explicit vlmButton(const QString& text = {}, QWidget* parent = nullptr);
    QString GenreTemplate;
};

class vlmCheckbox : public QCheckBox {
    Q_OBJECT
    Q_PROPERTY(bool displayData MEMBER displayData)
public:
    explicit vlmCheckbox(const QString& text = {}, QWidget* parent = nullptr);
    // Set by the host while it sets the box from a stored row.
    bool displayData = false;
};
