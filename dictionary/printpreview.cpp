/*
 * Shows a finished page in a print preview window and prints it on request. ctPrint keeps the page
 * text in mhtml and passes it to its HtmlView, either at once or, on Windows, when a one-second
 * single-shot timer fires. Pages of kLongPage characters or more load under a progress window, and
 * its Cancel emits LoadCancelled. PrintPreviewWindow lays out the caption, the close cross, the
 * Print! button and the page holder by anchors, and closes itself on LoadCancelled. Each
 * OpenPrintPreview overload first creates, centers and shows the window, then sets or makes its
 * page.
 */
#include "printpreview.h"

#include "clicklabel.h"
#include "formparts.h"
#include "formstyle.h"
#include "globals.h"
#include "htmlview.h"
#include "modal.h"
#include "pages.h"
#include "vellumory.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace {
const QString kPreparing = QStringLiteral("Preparing the preview …");
} // namespace

// The constructor ends by setting an empty text, which load() turns into Pages::EmptyPage().
ctPrint::ctPrint(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xEC, 0xEC, 0xEC));
    setPalette(pal);
    resize(556, 500);

    htmlPrint = new HtmlView(this);
    htmlPrint->setObjectName(QStringLiteral("htmlPrint"));
    htmlPrint->setGeometry(rect());

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &ctPrint::LoadHTML);

    setHtml(QString());
}

void ctPrint::setHtml(const QString& page)
{
    mhtml = page;
    // Starting the single-shot timer while it runs restarts its second, so pages set within one
    // second load only once, as the last one set.
    if (Pages::RunsOnWindows())
        Timer1->start();
    else
        LoadHTML();
}

void ctPrint::LoadHTML()
{
    load(nullptr);
}

void ctPrint::load(ProgressWindow* progress)
{
    const QString& page = mhtml.isEmpty() ? Pages::EmptyPage() : mhtml;
    // A long page (the tropes of a large scene) takes seconds to read: under
    // the progress window, whose Cancel gives up the preview.
    if (page.size() < kLongPage) {
        htmlPrint->loadPage(page);
        return;
    }
    // own holds a progress window only when the caller gave none; it is destroyed when load
    // returns, while a caller's window stays with the caller.
    std::unique_ptr<ProgressWindow> own;
    if (!progress) {
        own = modal().progressWindow(window(), kPreparing, 0);
        progress = own.get();
    }
    // loadPage gives false when the writer pressed Cancel; the signal lets the preview window
    // close itself.
    if (!htmlPrint->loadPage(page, *progress))
        emit LoadCancelled();
}

bool ctPrint::MakeHTML(const PageMaker& make)
{
    const std::unique_ptr<ProgressWindow> progress = modal().progressWindow(window(), kPreparing, 0);
    // From the first step on: the window comes up after its short delay
    // however long the first steps take.
    progress->setValue(0);
    QString page;
    // make fills page and reports false when the writer cancelled; mhtml then keeps its earlier
    // page.
    if (!make(*progress, &page)) {
        emit LoadCancelled();
        return false;
    }
    mhtml = std::move(page);
    // On Windows the progress window is destroyed when this function returns, before the timer
    // fires, so a long page then gets a fresh progress window through load(nullptr).
    if (Pages::RunsOnWindows())
        Timer1->start();
    else
        load(progress.get());
    return true;
}

void ctPrint::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    htmlPrint->setGeometry(rect());
}

PrintPreviewWindow::PrintPreviewWindow(bool mac, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                          Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Vellumory: Print preview"));
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    resize(798, 605);

    auto* closeCross = new ClickLabel(QStringLiteral("✕"), this);
    lblClose = closeCross;
    lblClose->setObjectName(QStringLiteral("lblClose"));
    lblClose->setAlignment(Qt::AlignRight | Qt::AlignTop);
    FormParts::textColour(lblClose, Qt::black);
    connect(closeCross, &ClickLabel::Pressed, this, [this] { close(); });
    // Rectangles are given in the 798 by 605 size that m_anchors starts from; apply() in
    // resizeEvent moves them as the window changes size.
    m_anchors.add(lblClose, QRect(748, 10, 30, 30), Anchors::Top | Anchors::Right);

    lblPrintCaption = new QLabel(QStringLiteral("Print"), this);
    lblPrintCaption->setObjectName(QStringLiteral("lblPrintCaption"));
    lblPrintCaption->setTextFormat(Qt::PlainText);
    lblPrintCaption->setFont(FormStyle::font(lblPrintCaption->font(), 16, true));
    FormParts::textColour(lblPrintCaption, QColor(0x21, 0x21, 0x21));
    m_anchors.add(lblPrintCaption, QRect(20, 20, 716, 20), Anchors::Top | Anchors::Left);

    Button1 = new QPushButton(QStringLiteral("Print!"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button1->setAutoDefault(true);
    m_anchors.add(Button1, QRect(698, 565, 80, 20), Anchors::Bottom | Anchors::Right);

    // The view shows the empty page from here on until the page is set.
    ctPrint1 = mac ? new ctPrintMac(this) : new ctPrint(this);
    ctPrint1->setObjectName(QStringLiteral("ctPrint1"));
    QPalette pal = ctPrint1->palette();
    pal.setColor(QPalette::Window, mac ? QColor(0xEC, 0xEC, 0xEC) : QColor(Qt::white));
    ctPrint1->setPalette(pal);
    m_anchors.add(ctPrint1, QRect(20, 52, 758, mac ? 500 : 501), Anchors::All);

    if (mac) {
        // The tab order between the button and the view differs by variant: Button1 comes first on
        // macOS, the view first elsewhere.
        setTabOrder(Button1, ctPrint1->htmlPrint);
    } else {
        setTabOrder(ctPrint1->htmlPrint, Button1);
    }

    connect(Button1, &QPushButton::clicked, this, &PrintPreviewWindow::Button1_Pressed);
    // Closing on cancel also deletes the window, since openWindow sets WA_DeleteOnClose.
    connect(ctPrint1, &ctPrint::LoadCancelled, this, &QWidget::close);
}

void PrintPreviewWindow::Button1_Pressed()
{
    // The window stays open whatever the writer chose, to print again.
    modal().printDocument(this, ctPrint1->htmlPrint->document());
}

void PrintPreviewWindow::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    m_anchors.apply(size());
}

namespace {
PrintPreviewWindow* openWindow(const QString& caption)
{
    const bool mac = Globals::vlm && Globals::vlm->VersionSystem == QLatin1String("macOS");
    PrintPreviewWindow* window = mac ? static_cast<PrintPreviewWindow*>(new wPrintMac) : new wPrint;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->lblPrintCaption->setText(caption);
    // Modal for the whole program, yet the caller is not held up.
    window->setWindowModality(Qt::ApplicationModal);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // The frame rectangle is moved so its center meets the center of the primary screen's
        // available area; without a primary screen the window keeps its place.
        QRect r = window->frameGeometry();
        r.moveCenter(screen->availableGeometry().center());
        window->move(r.topLeft());
    }
    // On the screen before the page, which may take a while to prepare.
    window->show();
    return window;
}
} // namespace

PrintPreviewWindow* OpenPrintPreview(const QString& caption, const QString& page)
{
    PrintPreviewWindow* window = openWindow(caption);
    // On Windows this restarts the timer that the constructor started, so only this page is
    // loaded.
    window->ctPrint1->setHtml(page);
    return window;
}

PrintPreviewWindow* OpenPrintPreview(const QString& caption, const PageMaker& make)
{
    PrintPreviewWindow* window = openWindow(caption);
    // The result is not used: on cancel the window has already closed itself through
    // LoadCancelled.
    window->ctPrint1->MakeHTML(make);
    return window;
}
