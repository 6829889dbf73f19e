#include "vlmtextarea.h"

#include "formparts.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <utility>

namespace {
const QColor kBlack(0x00, 0x00, 0x00);
const QColor kGrey(0x80, 0x80, 0x80);

// Whether a key changes the text of an area: typing, deleting, a new line,
// a paste or a cut. Moving the cursor, selecting and copying do not.
bool editsText(const QKeyEvent* e, bool tabChangesFocus)
{
    for (const QKeySequence::StandardKey edit :
         {QKeySequence::Paste, QKeySequence::Cut, QKeySequence::Delete, QKeySequence::Backspace,
          QKeySequence::DeleteStartOfWord, QKeySequence::DeleteEndOfWord, QKeySequence::DeleteEndOfLine,
          QKeySequence::DeleteCompleteLine, QKeySequence::InsertParagraphSeparator, QKeySequence::InsertLineSeparator})
        if (e->matches(edit))
            return true;
    switch (e->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return !tabChangesFocus;
    default:
        break;
    }
    // A printable character, also one that AltGr (Ctrl+Alt) makes.
    const Qt::KeyboardModifiers mods = e->modifiers();
    const bool command = (mods & Qt::ControlModifier) && !(mods & Qt::AltModifier);
    return !command && !e->text().isEmpty() && e->text().at(0).isPrint();
}
} // namespace

vlmTextArea::vlmTextArea(QWidget* parent) : QPlainTextEdit(parent), BoundField(this)
{
    // Most text areas are fields of the current project.
    vlmTable = QStringLiteral("Idea");
    // Tab goes on to the next field, as in every text area of the program: a
    // tab character typed here would be stored unseen in the project.
    setTabChangesFocus(true);
    // Lines wrap at the area's width, so a horizontal bar has nothing to
    // scroll; shown all the same once a vertical one comes, it would take a
    // one-line area's whole line.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(this, &QPlainTextEdit::textChanged, this, &vlmTextArea::onTextChanged);
}

vlmTextArea::vlmTextArea(const QString& name, const QString& table, const QString& hint, QWidget* parent)
    : vlmTextArea(parent)
{
    setBinding(name, table);
    Hint = hint;
}

bool vlmTextArea::CheckFld()
{
    // A text area goes on with the id 0; it then shows no row and writes none.
    return checkBinding();
}

QString vlmTextArea::Value() const
{
    return m_hintShown ? QString() : toPlainText();
}

void vlmTextArea::setGrey(bool grey)
{
    QPalette p = palette();
    p.setColor(QPalette::Text, grey ? kGrey : kBlack);
    setPalette(p);
}

void vlmTextArea::setOwnText(const QString& text)
{
    ownChange([&] { FormParts::showText(this, text); });
}

void vlmTextArea::showHint()
{
    setGrey(true);
    setOwnText(Hint);
    m_hintShown = true;
}

void vlmTextArea::endHint()
{
    if (m_hintShown) {
        m_hintShown = false;
        setOwnText(QString());
    }
    setGrey(false);
}

void vlmTextArea::dbDisplayData()
{
    const qint64 before = boundRowId();
    QVariant value;
    const Load load = loadValue(&value);
    if (load == Load::BadBinding)
        return;
    if (load == Load::NoRow)
        bindRow(0);
    if (load == Load::Loaded) {
        setGrey(false);
        const bool hintWasShown = std::exchange(m_hintShown, false);
        const QString text = value.isNull() ? QString() : value.toString();
        // The row shown, loaded again (another window changed it), keeps the
        // writer's place in it; another row shows from its start.
        if (before != 0 && before == boundRowId() && !hintWasShown)
            ownChange([&] { FormParts::refreshText(this, text); });
        else
            setOwnText(text);
    } else if (before != 0 && before != id) {
        // A control that showed another row and now finds none shows nothing,
        // so that it never offers one row's text for another.
        m_hintShown = false;
        setGrey(false);
        setOwnText(QString());
    }
    const bool empty = Value().isEmpty();
    if (empty && !Hint.isEmpty() && !m_hintShown)
        showHint();
    m_isEmptyField = empty;
    if (empty)
        emit NoData();
}

void vlmTextArea::ClearField()
{
    setOwnText(QString());
    m_hintShown = false;
    // Cleared, the control shows no row and writes none until it is loaded
    // or its host fills it for the current row.
    bindRow(0);
}

void vlmTextArea::showNoRow()
{
    m_hintShown = false;
    setGrey(false);
    FormParts::showText(this, QString());
    if (!Hint.isEmpty()) {
        setGrey(true);
        FormParts::showText(this, Hint);
        m_hintShown = true;
    }
    m_isEmptyField = true;
}

void vlmTextArea::setAcceptsInput(bool accepts)
{
    setReadOnly(!accepts);
}

void vlmTextArea::SetText(const QString& text)
{
    endHint();
    m_isEmptyField = false;
    // A text handed in (a dialog's OK, a template) shows from its start.
    FormParts::showText(this, text);
}

void vlmTextArea::onTextChanged()
{
    if (!isOwnChange() && displayData && m_hintShown) {
        // The host put a value in over the hint (a row it copies into the
        // field): that text is the field's value now, not a hint to drop on
        // the next focus.
        m_hintShown = false;
        setGrey(false);
    }
    if (!isOwnChange() && displayData && !toPlainText().isEmpty())
        m_isEmptyField = false;
    dbUpdate();
    emit TextChanged();
}

void vlmTextArea::dbUpdate()
{
    if (!isWritersChange())
        return;
    if (m_hintShown) {
        // The writer changed the field while it showed its hint (a drop, a
        // paste without focus): keep only what the writer added.
        QString t = toPlainText();
        if (t.startsWith(Hint))
            t.remove(0, Hint.size());
        else if (t.endsWith(Hint))
            t.chop(Hint.size());
        else if (const qsizetype at = t.indexOf(Hint); at >= 0)
            t.remove(at, Hint.size());
        m_hintShown = false;
        setGrey(false);
        setOwnText(t);
    }
    m_isEmptyField = false;
    writeValue(toPlainText());
}

void vlmTextArea::focusInEvent(QFocusEvent* e)
{
    // The hint stays until the writer types (see keyPressEvent); the cursor
    // waits before it. An empty area without a hint is ready for black text.
    if (m_hintShown) {
        moveCursor(QTextCursor::Start);
    } else if (m_isEmptyField) {
        setGrey(false);
        m_isEmptyField = false;
    }
    QPlainTextEdit::focusInEvent(e);
    emit FocusReceived();
}

void vlmTextArea::keyPressEvent(QKeyEvent* e)
{
    // The first key that changes the text takes the hint away and goes into
    // the empty area, so the hint never mixes with what the writer types.
    if (m_hintShown && !isReadOnly() && editsText(e, tabChangesFocus())) {
        endHint();
        m_isEmptyField = false;
    }
    QPlainTextEdit::keyPressEvent(e);
}

void vlmTextArea::inputMethodEvent(QInputMethodEvent* e)
{
    // Text composed with an input method arrives here, not as keys.
    if (m_hintShown && !isReadOnly() && (!e->commitString().isEmpty() || !e->preeditString().isEmpty())) {
        endHint();
        m_isEmptyField = false;
    }
    QPlainTextEdit::inputMethodEvent(e);
}

void vlmTextArea::focusOutEvent(QFocusEvent* e)
{
    if (!Value().isEmpty()) {
        setGrey(false);
    } else if (!Hint.isEmpty() && !m_hintShown) {
        m_isEmptyField = true;
        showHint();
    }
    QPlainTextEdit::focusOutEvent(e);
    emit FocusLost();
}
