/*
 * Builds the shared frame of the modal dialogs and their single closing path. The constructor
 * centres the window on the primary screen and places a black close cross in the top right corner,
 * which resizeEvent keeps there. A button calls closeWith, which stores action and goes to done.
 * Once WayOut::mayClose agrees, done lets the subclass settle action, raises Closing and closes,
 * with Accepted only for a nonzero action.
 */
#include "tooldialog.h"

#include "clicklabel.h"
#include "formparts.h"
#include "modal.h"
#include "wayout.h"
#include "wholelines.h"

#include <QGuiApplication>
#include <QScreen>

int RunDialogModal(QDialog& dialog)
{
    return modal().execDialog(&dialog);
}

ToolDialog::ToolDialog(const QString& name, const QString& title, QSize size, QWidget* parent) : QDialog(parent)
{
    setObjectName(name);
    setWindowTitle(title);
    setModal(true);
    resize(size);

    lblClose = new ClickLabel(QStringLiteral("✕"), this);
    lblClose->setObjectName(QStringLiteral("lblClose"));
    lblClose->setAlignment(Qt::AlignCenter);
    lblClose->setCursor(Qt::PointingHandCursor);
    // Every dialog's cross is black, in dark appearance too.
    FormParts::textColour(lblClose, Qt::black);
    lblClose->setGeometry(width() - 30, 0, 30, 30);
    connect(lblClose, &ClickLabel::Pressed, this, [this] { closeWith(0); });
    WholeLines::keep(this);

    if (const QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

void ToolDialog::decideAction(int)
{
}

void ToolDialog::closeWith(int chosenAction)
{
    action = chosenAction;
    done(chosenAction != 0 ? QDialog::Accepted : QDialog::Rejected);
}

void ToolDialog::done(int r)
{
    // Closing runs once, whichever way the dialog ends.
    if (m_closing)
        return;
    // A text in it that a full disk refused is asked about first.
    if (!WayOut::mayClose(this))
        return;
    // Set only after the check passes, so a close that was refused can be tried again.
    m_closing = true;
    decideAction(r);
    raiseClosing();
    QDialog::done(action != 0 ? QDialog::Accepted : QDialog::Rejected);
}

void ToolDialog::resizeEvent(QResizeEvent* e)
{
    lblClose->setGeometry(width() - 30, 0, 30, 30);
    QDialog::resizeEvent(e);
}
