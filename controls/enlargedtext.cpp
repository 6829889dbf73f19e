#include "enlargedtext.h"

#include "clicklabel.h"
#include "formparts.h"
#include "formstyle.h"
#include "modal.h"
#include "vlmtextarea.h"

#include <QPlainTextEdit>
#include <QResizeEvent>

QString enlargeableText(const QPlainTextEdit* area)
{
    if (auto* bound = qobject_cast<const vlmTextArea*>(area))
        return bound->Value();
    return area->toPlainText();
}

dlgTextareaEnlarged::dlgTextareaEnlarged(QWidget* parent)
    : ToolDialog(QStringLiteral("dlgTextareaEnlarged"), QStringLiteral("Edit Text"), QSize(600, 400), parent)
{
    // No close, minimise or full-screen button: the cross inside closes it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setMinimumSize(64, 64);

    taEnlarged = new QPlainTextEdit(this);
    taEnlarged->setObjectName(QStringLiteral("taEnlarged"));
    taEnlarged->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    taEnlarged->setTabChangesFocus(true);
    QPalette p = taEnlarged->palette();
    p.setColor(QPalette::Text, Qt::black);
    p.setColor(QPalette::Base, Qt::white);
    taEnlarged->setPalette(p);

    connect(taEnlarged, &QPlainTextEdit::textChanged, this, &dlgTextareaEnlarged::taEnlarged_TextChanged);
}

void dlgTextareaEnlarged::resizeEvent(QResizeEvent* e)
{
    taEnlarged->setGeometry(27, 27, qMax(0, width() - 54), qMax(0, height() - 47));
    ToolDialog::resizeEvent(e);
}

void dlgTextareaEnlarged::SetInitialText(const QString& text)
{
    taEnlarged->setPlainText(text);
    // Recorded here, also for an empty text, whose setting may raise no change.
    InitText = taEnlarged->toPlainText();
    isStartup = false;
}

QString dlgTextareaEnlarged::Text() const
{
    return taEnlarged->toPlainText();
}

void dlgTextareaEnlarged::taEnlarged_TextChanged()
{
    if (isStartup) {
        InitText = taEnlarged->toPlainText();
        isStartup = false;
    }
}

void dlgTextareaEnlarged::decideAction(int)
{
    // A change of letter case alone is a change the writer wants kept.
    action = Text() != InitText ? 1 : 0;
}

vlmButtonEnlargeTA::vlmButtonEnlargeTA(QWidget* parent) : QPushButton(QStringLiteral("..."), parent)
{
    resize(30, 20);
}

void vlmButtonEnlargeTA::ShowDlgEnlargedTxt(QPlainTextEdit* area)
{
    taFld = area;
    if (!area)
        return;
    dlgTextareaEnlarged dialog(window());
    dialog.SetInitialText(enlargeableText(area));
    connect(&dialog, &dlgTextareaEnlarged::Closing, this, &vlmButtonEnlargeTA::taUpdate);
    modal().execDialog(&dialog);
}

void vlmButtonEnlargeTA::taUpdate(dlgTextareaEnlarged* dialog)
{
    if (dialog->action != 1 || !taFld)
        return;
    if (auto* bound = qobject_cast<vlmTextArea*>(taFld.data()))
        bound->SetText(dialog->Text());
    else
        FormParts::showText(taFld, dialog->Text());
}

ctLblAction::ctLblAction(QWidget* parent) : QWidget(parent)
{
    resize(33, 20);
    FormStyle::fillWhite(this);
    setFocusPolicy(Qt::NoFocus);
    lblAction = new ClickLabel(QStringLiteral("..."), this);
    lblAction->setObjectName(QStringLiteral("lblAction"));
    lblAction->setAlignment(Qt::AlignCenter);
    lblAction->setGeometry(0, 0, 33, 20);
    // The finger shows while the pointer is over the label; Qt restores the
    // cursor beneath when it leaves.
    connect(lblAction, &ClickLabel::Pressed, this, &ctLblAction::Pressed);
}

ctTextareaEnlarge::ctTextareaEnlarge(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    ta = new QPlainTextEdit(this);
    ta->setObjectName(QStringLiteral("ta"));
    ta->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ta->setTabChangesFocus(true);
    ctLblAction1 = new ctLblAction(ta);
    ctLblAction1->setObjectName(QStringLiteral("ctLblAction1"));
    connect(ta, &QPlainTextEdit::textChanged, this, &ctTextareaEnlarge::TextChanged);
    connect(ctLblAction1, &ctLblAction::Pressed, this, &ctTextareaEnlarge::ctLblAction1_Pressed);
    // The text's room changes as the scroll bar comes and goes.
    ta->viewport()->installEventFilter(this);
    resize(500, 100);
}

void ctTextareaEnlarge::resizeEvent(QResizeEvent* e)
{
    ta->setGeometry(0, 0, width(), height());
    placeLabel();
    QWidget::resizeEvent(e);
}

bool ctTextareaEnlarge::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == ta->viewport() && e->type() == QEvent::Resize)
        placeLabel();
    return QWidget::eventFilter(watched, e);
}

void ctTextareaEnlarge::placeLabel()
{
    // Over the top right corner of the text, left of a scroll bar that
    // shows: the bar's arrows stay free, and the label shows all of "...".
    const QRect text = ta->viewport()->geometry();
    ctLblAction1->setGeometry(qMax(0, text.right() + 1 - 33), text.top(), 33, qMin(20, qMax(0, text.height())));
    ctLblAction1->raise();
}

void ctTextareaEnlarge::ctLblAction1_Pressed()
{
    dlgTextareaEnlarged dialog(window());
    dialog.SetInitialText(ta->toPlainText());
    connect(&dialog, &dlgTextareaEnlarged::Closing, this, &ctTextareaEnlarge::taUpdate);
    modal().execDialog(&dialog);
}

void ctTextareaEnlarge::taUpdate(dlgTextareaEnlarged* dialog)
{
    // The edited text shows from its start, as any text the program puts in.
    FormParts::showText(ta, dialog->Text());
}
