/*
 * LinkLabel opens its URL only when it parses strictly and passes isWebUrl, then reports the press
 * position. dlgGenTxtFld places a caption, input line and OK button on a ToolDialog by hand at
 * each resize; OK closes it with 1. vlmCanvas stores a help key and relays it, and print requests,
 * as signals.
 */
#include "relaywidgets.h"

#include "clicklabel.h"
#include "formstyle.h"
#include "modal.h"

#include <QLineEdit>
#include <QMouseEvent>

LinkLabel::LinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setCursor(Qt::PointingHandCursor);
}

void LinkLabel::mousePressEvent(QMouseEvent* e)
{
    if (!URL.isEmpty()) {
        // Trimmed, then parsed strictly, so a malformed address yields an invalid URL.
        const QUrl url(URL.trimmed(), QUrl::StrictMode);
        if (isWebUrl(url))
            modal().openUrl(url);
    }
    const QPoint at = e->position().toPoint();
    emit MouseDown(at.x(), at.y());
    // Ignored, so the press also reaches the parent widget.
    e->ignore();
}

dlgGenTxtFld::dlgGenTxtFld(QWidget* parent)
    : ToolDialog(QStringLiteral("dlgGenTxtFld"), QStringLiteral("Enter information"), QSize(500, 131), parent)
{
    setMinimumSize(64, 64);

    lblCaption = new QLabel(QStringLiteral("Enter link to source:"), this);
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    lblCaption->setFont(FormStyle::font(lblCaption->font(), 20, true));

    txtInput = new QLineEdit(this);
    txtInput->setObjectName(QStringLiteral("txtInput"));
    FormStyle::unlimitLength(txtInput);
    FormStyle::showStartWhenFilled(txtInput);

    btnAction = new QPushButton(QStringLiteral("OK"), this);
    btnAction->setObjectName(QStringLiteral("btnAction"));
    btnAction->setDefault(true);

    connect(btnAction, &QPushButton::clicked, this, [this] { closeWith(1); });
}

void dlgGenTxtFld::resizeEvent(QResizeEvent* e)
{
    const int w = width();
    // Margins of 20: at the default width 500 the label gets 438 and the input 460; qMax keeps
    // them from going negative near the 64 minimum.
    lblCaption->setGeometry(20, 20, qMax(0, w - 62), 25);
    txtInput->setGeometry(20, 57, qMax(0, w - 40), 22);
    // The button stays at x 400 whatever the width.
    btnAction->setGeometry(400, 91, 80, 20);
    ToolDialog::resizeEvent(e);
}

vlmCanvas::vlmCanvas(QWidget* parent) : QWidget(parent)
{
}

void vlmCanvas::setFld(const QString& key)
{
    mfld = key;
    emit GetHelp(key);
}

void vlmCanvas::PrintContainer()
{
    emit Print();
}

vlmButton::vlmButton(const QString& text, QWidget* parent) : QPushButton(text, parent)
{
}

vlmCheckbox::vlmCheckbox(const QString& text, QWidget* parent) : QCheckBox(text, parent)
{
}
