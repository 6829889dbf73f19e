#pragma once
// The one seam for everything modal or external: message boxes, file dialogs,
// modal dialogs of the program, the print dialog, opening a URL, the update
// check's transfer, quitting and the clock that dates pages and rows. The application installs RealModal; tests
// install a recorder that answers and records, so nothing ever blocks.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <memory>

class QDialog;
class QObject;
class QWidget;
class QTextDocument;

struct MessageDialogSpec {
    bool caution = true; // caution icon, else none
    QString message;     // main text
    QString explanation; // the text below it
    QString actionCaption = QStringLiteral("OK");
    bool cancelVisible = false;
    QString alternateCaption; // empty: no alternate button
    // The button Return presses. A question whose action destroys the
    // writer's work makes Cancel the default, so Return never destroys.
    bool cancelIsDefault = false;
    // The file and folder paths put into the message or the explanation,
    // each as it stands there. The box keeps each whole: on one line where it
    // fits, broken only after a "/" where it is wider than a line. The texts
    // themselves stay as they are, for a screen reader and a copy.
    QStringList paths;
    // The window the box is about: it stands on it, centred. Without one,
    // on the active window.
    QWidget* parent = nullptr;
};

enum class DialogButton { Action, Cancel, Alternate };

class QMessageBox;
class QPushButton;
// Builds the texts and buttons of a message box as the request gives them;
// returns the action button (the alternate one, if any, in *alternate). A
// text that holds one of the request's paths is shown by a MessageText in the
// place of the box's own label. Call it before anything else changes the box.
QPushButton* setUpMessageBox(QMessageBox& box, const MessageDialogSpec& spec, QPushButton** alternate = nullptr);
// The framework's plain box with the text alone.
void setUpPlainBox(QMessageBox& box, const QString& text);

struct HttpResponse {
    bool ok = false; // transfer completed
    long status = 0; // HTTP status
    QByteArray body;
};

// A progress window over long work (the pages of a print). The real one
// appears only when the work lasts beyond a short moment, so quick work shows
// nothing; it is modal while shown.
class ProgressWindow {
public:
    virtual ~ProgressWindow() = default;
    virtual void setMaximum(int maximum) = 0;
    virtual void setLabelText(const QString& text) = 0;
    // Steps done so far. Lets the program's windows repaint, and the window's
    // Cancel be pressed, while the work runs between the calls.
    virtual void setValue(int value) = 0;
    // True once the writer has pressed Cancel.
    virtual bool wasCanceled() const = 0;
};

class ModalSeam {
public:
    virtual ~ModalSeam() = default;

    virtual DialogButton messageDialog(const MessageDialogSpec& spec) = 0;
    // A message box that neither waits nor takes the keyboard: it returns at
    // once, and what the writer types meanwhile goes on into the field they
    // are in. The box while it is shown (null where the seam keeps none).
    // This default answers through messageDialog, which suits a seam that
    // answers from a list.
    virtual QWidget* messageNotice(const MessageDialogSpec& spec);
    // The framework's plain message box with the text alone.
    virtual void plainBox(const QString& text) = 0;
    virtual QString openFileName(QWidget* parent, const QString& caption, const QString& filter) = 0;
    virtual QString saveFileName(QWidget* parent, const QString& caption, const QString& suggestedPath,
                                 const QString& filter) = 0;
    // Runs a dialog of the program modally and returns its result code.
    virtual int execDialog(QDialog* dialog) = 0;
    // Shows the print dialog for a document and prints it, page by page under
    // a progress window; false when the dialog or the print was cancelled or
    // the print failed.
    virtual bool printDocument(QWidget* parent, QTextDocument* document) = 0;
    // A progress window over `parent`, with `maximum` steps (0: not known yet).
    virtual std::unique_ptr<ProgressWindow> progressWindow(QWidget* parent, const QString& label, int maximum) = 0;
    virtual bool openUrl(const QUrl& url) = 0;
    virtual HttpResponse httpGet(const QString& url) = 0;
    // The same transfer without blocking the event loop: `done` runs on the
    // main thread once it has ended, and not at all when `context` is gone by
    // then. This default answers at once through httpGet, which suits a seam
    // that answers from a list.
    virtual void httpGetAsync(const QString& url, QObject* context, std::function<void(const HttpResponse&)> done);
    // Ends the application at once.
    virtual void quitApplication(int code) = 0;
    // The present moment, as dates written into pages, rows and file names see it.
    virtual QDateTime now() = 0;
};

ModalSeam& modal();
// Installs a seam (not owned); nullptr restores the real one.
void setModal(ModalSeam* seam);

class RealModal : public ModalSeam {
public:
    DialogButton messageDialog(const MessageDialogSpec& spec) override;
    // A box over the active window that is shown without being activated;
    // keys that reach it all the same are handed to the widget that had the
    // focus, together with the keyboard.
    QWidget* messageNotice(const MessageDialogSpec& spec) override;
    void plainBox(const QString& text) override;
    QString openFileName(QWidget* parent, const QString& caption, const QString& filter) override;
    QString saveFileName(QWidget* parent, const QString& caption, const QString& suggestedPath,
                         const QString& filter) override;
    int execDialog(QDialog* dialog) override;
    bool printDocument(QWidget* parent, QTextDocument* document) override;
    // A QProgressDialog shown at the first step after the work has lasted
    // 0.4 s by progressClock. Should `parent` go while the work runs, the
    // window is cancelled and hidden, and goes with the returned object only.
    std::unique_ptr<ProgressWindow> progressWindow(QWidget* parent, const QString& label, int maximum) override;
    bool openUrl(const QUrl& url) override;
    HttpResponse httpGet(const QString& url) override;
    // Runs the transfer on a thread of its own.
    void httpGetAsync(const QString& url, QObject* context, std::function<void(const HttpResponse&)> done) override;
    void quitApplication(int code) override;
    QDateTime now() override;

    // Milliseconds on the clock by which a progress window counts its delay;
    // empty, the steady clock. A test sets its own, so that the delay passes
    // when the test moves it and never because the machine is slow.
    std::function<qint64()> progressClock;
};

// Only http and https addresses are handed to the default browser.
bool isWebUrl(const QUrl& url);
