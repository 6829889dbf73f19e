#include "vlmtextarea.h"

#include "boundsql.h"
#include "globals.h"

namespace {
const QColor kBlack(0x00, 0x00, 0x00);
const QColor kGrey(0x80, 0x80, 0x80);
} // namespace

vlmTextArea::vlmTextArea(QWidget* parent) : QPlainTextEdit(parent)
{
    connect(this, &QPlainTextEdit::textChanged, this, &vlmTextArea::onTextChanged);
    connect(Globals::events(), &GlobalsEvents::vlmReplaced, this, &vlmTextArea::followState);
}

vlmTextArea::vlmTextArea(const QString& name, const QString& table, const QString& hint, QWidget* parent)
    : vlmTextArea(parent)
{
    setObjectName(name);
    vlmTable = table;
    Hint = hint;
}

bool vlmTextArea::CheckFld()
{
    // A text area goes on with the id 0; it then shows no row and writes none.
    if (!BoundSql::checkBinding(vlmTable, vlmIDFldName, objectName(), id))
        return false;
    if (rowSource)
        id = rowSource();
    return true;
}

qint64 vlmTextArea::sourceRow() const
{
    return rowSource ? rowSource() : BoundSql::stateRowId(vlmTable);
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
    ++m_own;
    displayData = true;
    setPlainText(text);
    displayData = false;
    --m_own;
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
    if (!CheckFld())
        return;
    const qint64 before = m_row;
    ++m_own;
    displayData = true;
    bool found = false;
    if (id != 0) {
        const QueryResult r = BoundSql::selectRow(vlmTable, vlmIDFldName, objectName(), id);
        if (!r.ok)
            Globals::ShowQueryError(r.error);
        for (int i = 0; i < r.size(); ++i) {
            setGrey(false);
            m_hintShown = false;
            setPlainText(r.text(i, objectName()));
            found = true;
        }
    }
    // A control that showed another row and now finds none shows nothing,
    // so that it never offers one row's text for another.
    if (!found && before != 0 && before != id) {
        m_hintShown = false;
        setGrey(false);
        setPlainText(QString());
    }
    m_row = id;
    const bool empty = Value().isEmpty();
    if (!empty) {
        m_isEmptyField = false;
        displayData = false;
    } else if (!Hint.isEmpty() && !m_hintShown) {
        showHint();
    }
    displayData = false;
    --m_own;
    if (empty) {
        m_isEmptyField = true;
        emit NoData();
    }
}

void vlmTextArea::ClearField()
{
    setOwnText(QString());
    m_hintShown = false;
    // Cleared, the control shows no row and writes none until it is loaded
    // or its host fills it for the current row.
    m_row = 0;
}

void vlmTextArea::SetText(const QString& text)
{
    endHint();
    m_isEmptyField = false;
    setPlainText(text);
}

void vlmTextArea::onTextChanged()
{
    if (m_own == 0 && displayData && m_hintShown) {
        // The host put a value in over the hint (a row it copies into the
        // field): that text is the field's value now, not a hint to drop on
        // the next focus.
        m_hintShown = false;
        setGrey(false);
    }
    if (m_own == 0 && displayData && !toPlainText().isEmpty())
        m_isEmptyField = false;
    dbUpdate();
    emit TextChanged();
}

void vlmTextArea::dbUpdate()
{
    if (m_own > 0) {
        displayData = false;
        return;
    }
    if (!CheckFld())
        return;
    if (displayData) {
        displayData = false;
        return;
    }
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
    if (m_row == 0)
        return;
    QString error;
    if (!BoundSql::updateColumn(vlmTable, objectName(), vlmIDFldName, toPlainText(), m_row, &error))
        Globals::ShowDBError(error);
}

void vlmTextArea::hostRaisedFlag()
{
    if (m_own == 0 && BoundSql::isBindableTable(vlmTable))
        m_row = sourceRow();
}

void vlmTextArea::followState()
{
    if (m_row != 0 && BoundSql::isBindableTable(vlmTable) && sourceRow() != m_row)
        dbDisplayData();
}

void vlmTextArea::focusInEvent(QFocusEvent* e)
{
    if (m_isEmptyField) {
        setGrey(false);
        if (!Hint.isEmpty()) {
            setOwnText(QString());
            m_hintShown = false;
        }
        m_isEmptyField = false;
    }
    QPlainTextEdit::focusInEvent(e);
    emit FocusReceived();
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
