#include "relaywidgets.h"

#include "clicklabel.h"
#include "modal.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>

LinkLabel::LinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setCursor(Qt::PointingHandCursor);
}

void LinkLabel::mousePressEvent(QMouseEvent* e)
{
    if (!URL.isEmpty()) {
        const QUrl url(URL.trimmed(), QUrl::StrictMode);
        if (isWebUrl(url))
            modal().openUrl(url);
    }
    const QPoint at = e->position().toPoint();
    emit MouseDown(at.x(), at.y());
    e->ignore();
}

dlgGenTxtFld::dlgGenTxtFld(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgGenTxtFld"));
    setWindowTitle(QStringLiteral("Enter information"));
    setModal(true);
    resize(500, 131);
    setMinimumSize(64, 64);

    lblClose = new ClickLabel(QStringLiteral("✕"), this);
    lblClose->setObjectName(QStringLiteral("lblClose"));
    lblClose->setAlignment(Qt::AlignCenter);

    lblCaption = new QLabel(QStringLiteral("Enter link to source:"), this);
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    QFont f = lblCaption->font();
    f.setBold(true);
    f.setPointSize(20);
    lblCaption->setFont(f);

    txtInput = new QLineEdit(this);
    txtInput->setObjectName(QStringLiteral("txtInput"));

    btnAction = new QPushButton(QStringLiteral("OK"), this);
    btnAction->setObjectName(QStringLiteral("btnAction"));
    btnAction->setDefault(true);

    connect(lblClose, &ClickLabel::Pressed, this, &dlgGenTxtFld::lblClose_MouseDown);
    connect(btnAction, &QPushButton::clicked, this, &dlgGenTxtFld::btnAction_Pressed);

    if (const QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

void dlgGenTxtFld::resizeEvent(QResizeEvent* e)
{
    const int w = width();
    lblClose->setGeometry(w - 30, 0, 30, 30);
    lblCaption->setGeometry(20, 20, qMax(0, w - 62), 25);
    txtInput->setGeometry(20, 57, qMax(0, w - 40), 22);
    btnAction->setGeometry(400, 91, 80, 20);
    QDialog::resizeEvent(e);
}

void dlgGenTxtFld::lblClose_MouseDown()
{
    action = 0;
    done(0);
}

void dlgGenTxtFld::btnAction_Pressed()
{
    action = 1;
    done(1);
}

void dlgGenTxtFld::done(int)
{
    if (m_closing)
        return;
    m_closing = true;
    emit Closing(this);
    QDialog::done(action);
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
