/*
 * Stands in for the program's modal seam in tests. Each box, file dialog, dialog, print, progress
 * window, URL, HTTP request and quit is appended to records and answered from the lists the test
 * queued, with a fixed default once a list is empty. Message boxes are checked by boxExpected
 * against expectBoxes and allowAnyBoxes, and fail the running test otherwise. When an application
 * object exists, the constructor also installs an application-wide filter that tracks the windows
 * the framework blocks, which closeFromWindowSystem consults.
 */
#include "recordingmodal.h"

#include "pagedprint.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPrinter>
#include <QSet>
#include <QTest>
#include <QTextDocument>
#include <QWindow>

// From the events the framework sends a window as it marks it blocked and
// lets it go.
class RecordingModal::BlockedWindows : public QObject {
public:
    bool contains(const QWindow* window) const { return m_windows.contains(window); }

protected:
    // The filter sees events for every object in the application, so only windows are tracked. It
    // returns false throughout, so delivery is never stopped.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWindowType())
            return false;
        if (event->type() == QEvent::WindowBlocked && !m_windows.contains(watched)) {
            m_windows.insert(watched);
            // Dropping a window as it is destroyed keeps a later window at the same address from
            // being taken as blocked.
            connect(watched, &QObject::destroyed, this, [this](QObject* gone) { m_windows.remove(gone); });
        } else if (event->type() == QEvent::WindowUnblocked) {
            m_windows.remove(watched);
        }
        return false;
    }

private:
    QSet<const QObject*> m_windows;
};

RecordingModal::RecordingModal()
{
    setModal(this);
    // Without an application object, m_blocked stays null; closeFromWindowSystem checks for that.
    if (QCoreApplication* app = QCoreApplication::instance()) {
        m_blocked = std::make_unique<BlockedWindows>();
        app->installEventFilter(m_blocked.get());
    }
}

RecordingModal::~RecordingModal()
{
    setModal(nullptr);
}

QStringList RecordingModal::messages() const
{
    QStringList out;
    for (const ModalRecord& r : records)
        if (r.kind == QLatin1String("caution") || r.kind == QLatin1String("plain") || r.kind == QLatin1String("notice"))
            out << r.message;
    return out;
}

QList<ModalRecord> RecordingModal::ofKind(const QString& kind) const
{
    QList<ModalRecord> out;
    for (const ModalRecord& r : records)
        if (r.kind == kind)
            out << r;
    return out;
}

void RecordingModal::clear()
{
    records.clear();
    answers.clear();
    fileAnswers.clear();
    dialogHandlers.clear();
    httpAnswers.clear();
    httpRequests.clear();
    openedUrls.clear();
    dialogSpecs.clear();
    activeAtDialog.clear();
    progressValues.clear();
    progressLabels.clear();
    // These match the header's initial values. printAccepted, printToPdf and clock are left as
    // they are.
    cancelProgressAt = -1;
    onProgress = nullptr;
    printOutcome = -1;
    quitCount = 0;
    lastQuitCode = -1;
    m_expectedBoxes = 0;
    m_anyBoxes = false;
    unexpectedBoxes = 0;
}

void RecordingModal::expectBoxes(int n)
{
    m_expectedBoxes += n;
}

void RecordingModal::allowAnyBoxes(bool allow)
{
    m_anyBoxes = allow;
}

bool RecordingModal::boxExpected(const QString& kind, const QString& text)
{
    // Counted expectations are used up before the flag is consulted. After expectBoxes(2) and
    // allowAnyBoxes(true), the first two boxes bring the count to 0 and later ones pass by the
    // flag.
    if (m_expectedBoxes > 0) {
        --m_expectedBoxes;
        return true;
    }
    if (m_anyBoxes)
        return true;
    ++unexpectedBoxes;
    const QByteArray why = (QStringLiteral("Unexpected %1 message box: \"%2\"").arg(kind, text)).toUtf8();
    // qFail marks the test failed and returns, so the caller still gives an answer.
    QTest::qFail(why.constData(), __FILE__, __LINE__);
    return false;
}

DialogButton RecordingModal::messageDialog(const MessageDialogSpec& spec)
{
    // Every message dialog is recorded with the kind "caution", whatever spec.caution says; "note"
    // appears only in a failure text.
    records << ModalRecord{QStringLiteral("caution"), spec.message, spec.explanation, spec.actionCaption};
    dialogSpecs << spec;
    // Taken before any box shows, so without a parent or a GUI application the window active at
    // the call is the one recorded.
    QPointer<QWidget> active = QApplication::activeWindow();
    // A real box about a window runs the event loop before the writer sees
    // it: the window brought forward for it is active by then. It blocks
    // every other window from the moment it shows, so whatever else the
    // window system sent meanwhile meets a blocked window.
    if (spec.parent && qobject_cast<QApplication*>(QCoreApplication::instance())) {
        // A QPointer, because the box belongs to the window and goes with it if that window is
        // deleted during processEvents; delete on a null pointer then does nothing.
        const QPointer<QMessageBox> box = new QMessageBox(spec.parent->window());
        setUpMessageBox(*box, spec);
        box->setWindowModality(Qt::ApplicationModal);
        // The box takes the focus as it shows, after the window it is about.
        const auto followFocus = [&active, box] {
            if (QApplication::activeWindow() != box)
                active = QApplication::activeWindow();
        };
        const QMetaObject::Connection focus = QObject::connect(qApp, &QGuiApplication::focusWindowChanged, box,
                                                               followFocus);
        box->show();
        // Delivers pending window-system and posted events while the box blocks the other windows,
        // but no waiting key or mouse input.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QObject::disconnect(focus);
        // Gone with its window where that went while it stood.
        delete box.data();
    }
    activeAtDialog << active;
    // A queued answer stands for this dialog's expectation, so boxExpected is not consulted.
    if (!answers.isEmpty())
        return answers.takeFirst();
    // An expected box without a queued answer gets Action. An unexpected one gets Cancel for a
    // caution and Action otherwise.
    if (boxExpected(spec.caution ? QStringLiteral("caution") : QStringLiteral("note"), spec.message))
        return DialogButton::Action;
    return spec.caution ? DialogButton::Cancel : DialogButton::Action;
}

QWidget* RecordingModal::messageNotice(const MessageDialogSpec& spec)
{
    records << ModalRecord{QStringLiteral("notice"), spec.message, spec.explanation, spec.actionCaption};
    // Only recorded and checked; nothing is shown, hence the null result.
    boxExpected(QStringLiteral("notice"), spec.message);
    return nullptr;
}

bool RecordingModal::closeFromWindowSystem(QWidget* window) const
{
    QWindow* handle = window ? window->windowHandle() : nullptr;
    if (!handle)
        return false;
    // A window the framework marked blocked gets no close event, as the framework drops the close.
    if (m_blocked && m_blocked->contains(handle))
        return false;
    const QPointer<QWidget> closing = window;
    QCloseEvent close;
    QCoreApplication::sendEvent(handle, &close);
    // The close handler may delete the window; a deleted or hidden window counts as gone.
    return !closing || !closing->isVisible();
}

void RecordingModal::plainBox(const QString& text)
{
    records << ModalRecord{QStringLiteral("plain"), text, QString(), QString()};
    boxExpected(QStringLiteral("plain"), text);
}

QString RecordingModal::openFileName(QWidget*, const QString& caption, const QString& filter)
{
    records << ModalRecord{QStringLiteral("open"), caption, filter, QString()};
    return fileAnswers.isEmpty() ? QString() : fileAnswers.takeFirst();
}

QString RecordingModal::saveFileName(QWidget*, const QString& caption, const QString& suggestedPath,
                                     const QString& filter)
{
    records << ModalRecord{QStringLiteral("save"), caption, suggestedPath, filter};
    return fileAnswers.isEmpty() ? QString() : fileAnswers.takeFirst();
}

int RecordingModal::execDialog(QDialog* dialog)
{
    records << ModalRecord{QStringLiteral("dialog"), dialog->windowTitle(), QString(), dialog->windowTitle()};
    // With no handler left, the dialog is never shown.
    if (dialogHandlers.isEmpty())
        return QDialog::Rejected;
    dialog->show();
    // Delivers the events posted by show before the handler runs.
    QCoreApplication::processEvents();
    const int result = dialogHandlers.takeFirst()(dialog);
    // A handler that already closed the dialog leaves it hidden; otherwise done(result) closes it
    // with the returned code.
    if (dialog->isVisible())
        dialog->done(result);
    return result;
}

bool RecordingModal::printDocument(QWidget*, QTextDocument* document)
{
    // Only the first 200 characters of the text are kept, with the PDF path in the explanation
    // field.
    records << ModalRecord{QStringLiteral("print"), document->toPlainText().left(200), printToPdf, QString()};
    if (!printAccepted)
        return false;
    // printAccepted false acts as a cancelled print. An empty printToPdf is accepted without
    // printing, and printOutcome is left as it was.
    if (printToPdf.isEmpty())
        return true;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printToPdf);
    const PagedPrint::Outcome outcome = PagedPrint::print(printer, *document, *this);
    printOutcome = int(outcome);
    return outcome == PagedPrint::Outcome::Printed;
}

namespace {
// Records what the work reports and presses Cancel where the test says.
class RecordingProgress : public ProgressWindow {
public:
    // m_slot is this window's index in progressLabels, so setLabelText overwrites only its own
    // label.
    RecordingProgress(RecordingModal& owner, qsizetype slot) : m_owner(owner), m_slot(slot) {}
    void setMaximum(int) override {}
    void setLabelText(const QString& text) override { m_owner.progressLabels[m_slot] = text; }
    void setValue(int value) override
    {
        m_owner.progressValues << value;
        // Once a value reaches cancelProgressAt, the window reports cancelled for good. With
        // cancelProgressAt 3, values 1 and 2 pass, and 3 or any later value sets it.
        if (m_owner.cancelProgressAt >= 0 && value >= m_owner.cancelProgressAt)
            m_cancelled = true;
        if (m_owner.onProgress)
            m_owner.onProgress(value);
        // onProgress runs first; then queued events reach the program while the work is still
        // under way.
        QCoreApplication::processEvents();
    }
    bool wasCanceled() const override { return m_cancelled; }

private:
    RecordingModal& m_owner;
    qsizetype m_slot;
    bool m_cancelled = false;
};
} // namespace

std::unique_ptr<ProgressWindow> RecordingModal::progressWindow(QWidget*, const QString& label, int maximum)
{
    records << ModalRecord{QStringLiteral("progress"), label, QString::number(maximum), QString()};
    progressLabels << label;
    // The slot is the index of the label just appended.
    return std::make_unique<RecordingProgress>(*this, progressLabels.size() - 1);
}

bool RecordingModal::openUrl(const QUrl& url)
{
    records << ModalRecord{QStringLiteral("url"), url.toString(), QString(), QString()};
    // A URL that isWebUrl rejects is still recorded, but it is not kept in openedUrls.
    if (!isWebUrl(url))
        return false;
    openedUrls << url;
    return true;
}

HttpResponse RecordingModal::httpGet(const QString& url)
{
    records << ModalRecord{QStringLiteral("http"), url, QString(), QString()};
    httpRequests << url;
    // With no queued answer, the response is a default-constructed HttpResponse.
    return httpAnswers.isEmpty() ? HttpResponse{} : httpAnswers.takeFirst();
}

void RecordingModal::quitApplication(int code)
{
    records << ModalRecord{QStringLiteral("quit"), QString::number(code), QString(), QString()};
    // Only counted; the application keeps running.
    ++quitCount;
    lastQuitCode = code;
}

QDateTime RecordingModal::now()
{
    return clock.isValid() ? clock : QDateTime::currentDateTime();
}
