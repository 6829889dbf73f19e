#pragma once
// The print preview: one finished page under a caption, with "Print!" that
// prints it through the print dialog. wPrintMac (with ctPrintMac) serves
// macOS, wPrint (with ctPrint) every other system; they behave the same.

#include "anchors.h"
#include "pagemaker.h"

#include <QDialog>
#include <QWidget>

class HtmlView;
class QLabel;
class QPushButton;
class QTimer;

// Page holder of the preview: setting html stores the page and loads it, at
// once or, where the system is Windows, when a one-second timer has run out.
class ctPrint : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString html READ html WRITE setHtml)
public:
    explicit ctPrint(QWidget* parent = nullptr);

    QString html() const { return mhtml; }
    void setHtml(const QString& page);
    // Loads the stored page, or the empty page when none is stored; a long
    // page under a progress window.
    void LoadHTML();
    // Makes the page under a progress window, then loads it under the same
    // window. False (and LoadCancelled) when the writer cancelled.
    bool MakeHTML(const PageMaker& make);
    // Pages of this many characters or more are read under a progress
    // window; whether one keeps its layout the view decides by its height.
    static constexpr int kLongPage = 100000;

    HtmlView* htmlPrint = nullptr;
    QTimer* Timer1 = nullptr;

signals:
    // The writer cancelled the preparation of a long page.
    void LoadCancelled();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Loads the stored page, a long one under the given progress window.
    void load(ProgressWindow* progress);

    QString mhtml;
};

class ctPrintMac : public ctPrint {
    Q_OBJECT
public:
    using ctPrint::ctPrint;
};

// Common body of the two preview windows.
class PrintPreviewWindow : public QDialog {
    Q_OBJECT
public:
    QLabel* lblClose = nullptr;
    QLabel* lblPrintCaption = nullptr;
    QPushButton* Button1 = nullptr;
    ctPrint* ctPrint1 = nullptr;

protected:
    PrintPreviewWindow(bool mac, QWidget* parent);
    void resizeEvent(QResizeEvent* event) override;

private:
    void Button1_Pressed();

    Anchors m_anchors{QSize(798, 605)};
};

class wPrint : public PrintPreviewWindow {
    Q_OBJECT
public:
    explicit wPrint(QWidget* parent = nullptr) : PrintPreviewWindow(false, parent) {}
};

class wPrintMac : public PrintPreviewWindow {
    Q_OBJECT
public:
    explicit wPrintMac(QWidget* parent = nullptr) : PrintPreviewWindow(true, parent) {}
};

// What Globals::CallPrint does: opens a new preview of the variant that
// vlm's VersionSystem asks for, with the caption and then the page, and
// returns without waiting. The window deletes itself when closed; it is
// closed already when the writer cancelled the preparation of a long page.
PrintPreviewWindow* OpenPrintPreview(const QString& caption, const QString& page);
// The same for a page that is made under the preview's progress window, the
// window on the screen first.
PrintPreviewWindow* OpenPrintPreview(const QString& caption, const PageMaker& make);
