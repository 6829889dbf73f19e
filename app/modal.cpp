#include "modal.h"

#include "appcore.h"
#include "applog.h"
#include "buildsettings.h"
#include "https.h"
#include "messagetext.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLibrary>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTextDocument>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <limits>

namespace {
RealModal& realModal()
{
    static RealModal real;
    return real;
}
ModalSeam* g_seam = nullptr;
} // namespace

ModalSeam& modal()
{
    return g_seam ? *g_seam : realModal();
}

void setModal(ModalSeam* seam)
{
    g_seam = seam;
}

bool isWebUrl(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

namespace {

// The box's own label (named labelName) gives its place to a MessageText when
// its text holds one of the paths; it stays, hidden, with the same text.
void keepPathsWhole(QMessageBox& box, const char* labelName, const QString& text, const QStringList& paths)
{
    if (std::none_of(paths.begin(), paths.end(),
                     [&](const QString& path) { return !path.isEmpty() && text.contains(path); }))
        return;
    auto* own = box.findChild<QLabel*>(QLatin1String(labelName));
    if (!own || !box.layout())
        return;
    auto* shown = new MessageText(text, paths, &box);
    shown->setAlignment(own->alignment());
    shown->setContentsMargins(own->contentsMargins());
    shown->setMargin(own->margin());
    shown->setSelectable(own->textInteractionFlags() & Qt::TextSelectableByMouse);
    if (own->testAttribute(Qt::WA_SetFont))
        shown->setFont(own->font());
    QLayoutItem* replaced = box.layout()->replaceWidget(own, shown);
    if (!replaced) {
        delete shown;
        return;
    }
    delete replaced;
    own->hide();
}

} // namespace

QPushButton* setUpMessageBox(QMessageBox& box, const MessageDialogSpec& spec, QPushButton** alternate)
{
    box.setIcon(spec.caution ? QMessageBox::Warning : QMessageBox::NoIcon);
    // A box may quote the writer's text (a title, a name, a path): it shows
    // as typed, never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(spec.message);
    box.setInformativeText(spec.explanation);
    if (auto* informative = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")))
        informative->setTextFormat(Qt::PlainText);
    QPushButton* action = box.addButton(spec.actionCaption, QMessageBox::AcceptRole);
    QPushButton* other = nullptr;
    if (!spec.alternateCaption.isEmpty())
        other = box.addButton(spec.alternateCaption, QMessageBox::DestructiveRole);
    QPushButton* cancel = spec.cancelVisible ? box.addButton(QMessageBox::Cancel) : nullptr;
    box.setDefaultButton(spec.cancelIsDefault && cancel ? cancel : action);
    if (alternate)
        *alternate = other;
    keepPathsWhole(box, "qt_msgbox_label", spec.message, spec.paths);
    keepPathsWhole(box, "qt_msgbox_informativelabel", spec.explanation, spec.paths);
    return action;
}

DialogButton RealModal::messageDialog(const MessageDialogSpec& spec)
{
    // A box about a window stands on it. The window may go while the box
    // waits (and takes its children with it): a box gone is a Cancel.
    QPointer<QMessageBox> box = new QMessageBox(spec.parent ? spec.parent->window() : nullptr);
    QPushButton* alternate = nullptr;
    QPushButton* action = setUpMessageBox(*box, spec, &alternate);
    box->exec();
    if (!box)
        return DialogButton::Cancel;
    const QAbstractButton* clicked = box->clickedButton();
    const DialogButton answer = clicked == action                   ? DialogButton::Action
                                : alternate && clicked == alternate ? DialogButton::Alternate
                                                                    : DialogButton::Cancel;
    delete box;
    return answer;
}

namespace {

// The notice box has no use for keys: every key that reaches it all the
// same (a platform that activates every new window) goes on to the widget
// the writer was typing in, and the keyboard goes back there with it.
// Escape still closes the box.
class KeysToField : public QObject {
public:
    KeysToField(QWidget* box, QWidget* field) : QObject(box), m_field(field) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if ((e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease) || !m_field)
            return false;
        const auto* key = static_cast<QKeyEvent*>(e);
        if (key->key() == Qt::Key_Escape)
            return false;
        QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat(),
                       ushort(key->count()));
        QCoreApplication::sendEvent(m_field, &copy);
        if (m_field && e->type() == QEvent::KeyPress) {
            m_field->activateWindow();
            m_field->setFocus(Qt::OtherFocusReason);
        }
        return true;
    }

private:
    QPointer<QWidget> m_field;
};

} // namespace

QWidget* ModalSeam::messageNotice(const MessageDialogSpec& spec)
{
    messageDialog(spec);
    return nullptr;
}

QWidget* RealModal::messageNotice(const MessageDialogSpec& spec)
{
    // Over the active window, so that it stays in sight and is not blocked
    // when that window is a modal dialog itself.
    auto* box = new QMessageBox(QApplication::activeWindow());
    setUpMessageBox(*box, spec);
    box->setWindowModality(Qt::NonModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setAttribute(Qt::WA_ShowWithoutActivating);
    box->setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    if (QWidget* field = QApplication::focusWidget()) {
        auto* keys = new KeysToField(box, field);
        box->installEventFilter(keys);
        for (QWidget* child : box->findChildren<QWidget*>())
            child->installEventFilter(keys);
    }
    box->show();
    return box;
}

void setUpPlainBox(QMessageBox& box, const QString& text)
{
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
}

void RealModal::plainBox(const QString& text)
{
    QMessageBox box;
    setUpPlainBox(box, text);
    box.exec();
}

QString RealModal::openFileName(QWidget* parent, const QString& caption, const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, caption, QString(), filter);
}

QString RealModal::saveFileName(QWidget* parent, const QString& caption, const QString& suggestedPath,
                                const QString& filter)
{
    return QFileDialog::getSaveFileName(parent, caption, suggestedPath, filter);
}

int RealModal::execDialog(QDialog* dialog)
{
    return dialog->exec();
}

namespace {
// Quick work shows no window; long work shows it within half a second.
constexpr int kProgressDelayMs = 400;

class ProgressDialogWindow : public ProgressWindow {
public:
    ProgressDialogWindow(QWidget* parent, const QString& label, int maximum, std::function<qint64()> clock)
        : m_dialog(new QProgressDialog(label, QStringLiteral("Cancel"), 0, maximum, parent)), m_clock(std::move(clock)),
          m_start(now())
    {
        // The window the dialog stands on may go while the work runs (the
        // dialog may then be in the middle of its own step, letting events
        // through): the dialog leaves it as it goes instead of going with it,
        // cancelled and hidden, and goes with this window alone.
        if (parent)
            m_parentGoes = QObject::connect(parent, &QObject::destroyed, [this] { leaveParent(); });
        m_dialog->setWindowTitle(QStringLiteral("Vellumory"));
        m_dialog->setWindowModality(Qt::ApplicationModal);
        // The delay is counted here, on the window's clock: the dialog's own
        // timer, and its guess at the work's length, would show it by the
        // framework's clock. Its timer is started at its first step for a
        // time that never ends; it hears no other step until the delay is
        // over and then shows at once.
        m_dialog->setMinimumDuration(std::numeric_limits<int>::max());
        m_dialog->setValue(m_dialog->minimum());
        // It stays until the work is over, also at its last step.
        m_dialog->setAutoClose(false);
        m_dialog->setAutoReset(false);
    }
    ~ProgressDialogWindow() override
    {
        QObject::disconnect(m_parentGoes);
        delete m_dialog.data();
    }
    ProgressDialogWindow(const ProgressDialogWindow&) = delete;
    ProgressDialogWindow& operator=(const ProgressDialogWindow&) = delete;

    void setMaximum(int maximum) override
    {
        if (m_dialog)
            m_dialog->setMaximum(maximum);
    }
    void setLabelText(const QString& text) override
    {
        if (m_dialog)
            m_dialog->setLabelText(text);
    }
    void setValue(int value) override
    {
        if (!m_dialog)
            return;
        if (!m_due && now() - m_start >= kProgressDelayMs) {
            m_due = true;
            m_dialog->setMinimumDuration(0);
        }
        // Once shown, the modal dialog handles the events itself, Cancel
        // included; before that only the drawing goes on, so that nothing the
        // writer does elsewhere runs in the middle of the work.
        const bool shown = m_dialog->isVisible();
        if (m_due)
            m_dialog->setValue(value);
        if (!shown)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    // A window whose dialog is gone (or left its window) is cancelled.
    bool wasCanceled() const override { return !m_dialog || m_dialog->wasCanceled(); }

private:
    void leaveParent()
    {
        if (!m_dialog)
            return;
        m_dialog->cancel();
        m_dialog->hide();
        m_dialog->setParent(nullptr, m_dialog->windowFlags());
    }

    qint64 now() const
    {
        if (m_clock)
            return m_clock();
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }

    QPointer<QProgressDialog> m_dialog;
    QMetaObject::Connection m_parentGoes;
    std::function<qint64()> m_clock;
    qint64 m_start;
    bool m_due = false;
};
} // namespace

std::unique_ptr<ProgressWindow> RealModal::progressWindow(QWidget* parent, const QString& label, int maximum)
{
    return std::make_unique<ProgressDialogWindow>(parent, label, maximum, progressClock);
}

bool RealModal::printDocument(QWidget* parent, QTextDocument* document)
{
    // The printing module (printing.cpp), loaded at the first print and kept:
    // beside the program in the build, under lib/vellumory when installed.
    using Print = bool (*)(QWidget*, QTextDocument*, ModalSeam*);
    static const Print print = []() -> Print {
        const QString appDir = QCoreApplication::applicationDirPath();
        for (const QString& dir :
             {appDir, appDir + QStringLiteral("/../lib/vellumory"), QStringLiteral(VLM_INSTALL_LIB_DIR)}) {
            QLibrary module(dir + QStringLiteral("/vlm_print"));
            if (const auto f = reinterpret_cast<Print>(module.resolve("vlmPrintDocument")))
                return f;
        }
        systemLog(QStringLiteral("The printing module libvlm_print was not found: nothing can be printed"));
        return nullptr;
    }();
    return print && print(parent, document, this);
}

bool RealModal::openUrl(const QUrl& url)
{
    if (!isWebUrl(url))
        return false;
    return QDesktopServices::openUrl(url);
}

HttpResponse RealModal::httpGet(const QString& url)
{
    return httpsGet(url);
}

void ModalSeam::httpGetAsync(const QString& url, QObject* context, std::function<void(const HttpResponse&)> done)
{
    Q_UNUSED(context);
    done(httpGet(url));
}

void RealModal::httpGetAsync(const QString& url, QObject* context, std::function<void(const HttpResponse&)> done)
{
    httpsGetAsync(url, context, std::move(done));
}

void RealModal::quitApplication(int code)
{
    // Nothing of the running handler may run after a quit.
    App::instance()->Closing();
    std::fflush(nullptr);
    std::_Exit(code);
}

QDateTime RealModal::now()
{
    return QDateTime::currentDateTime();
}
