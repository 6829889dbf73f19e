#pragma once
#include "modal.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>

// One box, dialog or transfer the program asked for.
struct ModalRecord {
    QString kind; // "caution", "plain", "notice", "open", "save", "dialog", "print", "progress", "url", "http", "quit"
    QString message;
    QString explanation;
    QString button; // action caption, or the dialog's title
};

// Answers every modal box, dialog and transfer of the program and records what
// was shown, so tests never block. Installs itself for its lifetime.
//
// A message box (caution or plain) must be expected: a queued answer expects
// one message dialog, expectBoxes(n) expects n more boxes of any kind, and
// allowAnyBoxes(true) lets a test meet as many as it likes. A box nobody
// expected is recorded, fails the running test with its text, and a caution
// box is answered Cancel so that nothing destructive follows.
//
// A message dialog about a window stands while it is answered, as the real
// one does: application-modal, so that the framework blocks every other
// window, with the event loop run once, so that what reached the program in
// the same turn arrives while it stands.
class RecordingModal : public ModalSeam {
public:
    RecordingModal();
    ~RecordingModal() override;

    QList<ModalRecord> records;
    // Answers for message dialogs, taken in turn; each expects one dialog.
    QList<DialogButton> answers;
    // Answers for file dialogs, taken in turn; empty (cancelled) when none is left.
    QStringList fileAnswers;
    // Handlers for dialogs run modally, taken in turn. Each gets the dialog
    // (already shown) and returns its result code. Without one, Rejected.
    QList<std::function<int(QDialog*)>> dialogHandlers;
    QList<HttpResponse> httpAnswers;
    QStringList httpRequests;
    QList<QUrl> openedUrls;
    bool printAccepted = true;
    QString printToPdf; // where a print goes; empty: nowhere
    // How the last print to printToPdf ended.
    int printOutcome = -1; // a PagedPrint::Outcome
    // Progress windows: every value set, in turn, over all windows; the
    // last label of each. A window's Cancel is pressed once it has been set
    // to cancelProgressAt (never while negative).
    QList<int> progressValues;
    QStringList progressLabels;
    int cancelProgressAt = -1;
    // Runs at every value a progress window is set to, while the work it
    // shows is under way (before the events are let through).
    std::function<void(int)> onProgress;
    // Every message dialog as it was asked for (buttons and their captions).
    QList<MessageDialogSpec> dialogSpecs;
    // For each of them, the window that was active as it showed (the one
    // active before the box itself took the focus).
    QList<QPointer<QWidget>> activeAtDialog;
    int quitCount = 0;
    int lastQuitCode = -1;
    // The moment now() gives; while invalid, the real present moment.
    QDateTime clock;

    // The texts of every box shown ("message" of caution boxes and notices, the text of plain ones).
    QStringList messages() const;
    QList<ModalRecord> ofKind(const QString& kind) const;
    // Forgets what was shown, the answers and the boxes expected.
    void clear();

    // n more boxes of any kind are expected; message dialogs among them
    // that have no queued answer are answered Action.
    void expectBoxes(int n);
    // For tests whose point is a flood of boxes: every box is expected.
    void allowAnyBoxes(bool allow);
    // Boxes that came although nobody expected them (each failed its test).
    int unexpectedBoxes = 0;

    // Closes the window as the window system's close (its title bar's
    // button, the desktop's close keys) reaches the program: while a modal
    // box or dialog blocks the window, the framework drops the close before
    // the window hears of it, as it does in every desktop program;
    // otherwise the window gets its close event. True when the window went.
    bool closeFromWindowSystem(QWidget* window) const;

    DialogButton messageDialog(const MessageDialogSpec& spec) override;
    // Recorded as a box that was closed at once: it keeps none.
    QWidget* messageNotice(const MessageDialogSpec& spec) override;
    void plainBox(const QString& text) override;
    QString openFileName(QWidget* parent, const QString& caption, const QString& filter) override;
    QString saveFileName(QWidget* parent, const QString& caption, const QString& suggestedPath,
                         const QString& filter) override;
    int execDialog(QDialog* dialog) override;
    bool printDocument(QWidget* parent, QTextDocument* document) override;
    std::unique_ptr<ProgressWindow> progressWindow(QWidget* parent, const QString& label, int maximum) override;
    bool openUrl(const QUrl& url) override;
    HttpResponse httpGet(const QString& url) override;
    void quitApplication(int code) override;
    QDateTime now() override;

private:
    // Takes one expectation; false (and a failed test) for an unexpected box.
    bool boxExpected(const QString& kind, const QString& text);

    int m_expectedBoxes = 0;
    bool m_anyBoxes = false;
    // The windows the framework marks as blocked by a modal window.
    class BlockedWindows;
    std::unique_ptr<BlockedWindows> m_blocked;
};
