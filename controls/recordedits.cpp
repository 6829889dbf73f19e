#include "recordedits.h"

#include "globals.h"
#include "modal.h"
#include "radiogroup.h"
#include "wayout.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

RecordEdits::RecordEdits(QWidget* form, Form spec) : QObject(form), m_form(form), m_spec(std::move(spec))
{
    WayOut::addGuard(this,
                     [this](QWidget* window) { return !m_form || !WayOut::isInside(m_form, window) || settle(); });
    if (m_spec.followsProject)
        connect(Globals::events(), &GlobalsEvents::leavingProject, this, [this](bool* refused) {
            if (!*refused && !settle())
                *refused = true;
        });
    markStored();
}

void RecordEdits::markStored()
{
    m_stored = m_spec.values();
}

bool RecordEdits::edited() const
{
    return m_spec.values() != m_stored;
}

bool RecordEdits::settle(const std::function<bool()>& save)
{
    if (!edited())
        return true;
    MessageDialogSpec spec;
    spec.message = QStringLiteral("Save the changes to this %1?").arg(m_spec.record);
    spec.explanation = m_spec.fields + QStringLiteral(" changed and are not stored yet.");
    spec.actionCaption = QStringLiteral("Save");
    spec.alternateCaption = QStringLiteral("Discard");
    spec.cancelVisible = true;
    switch (modal().messageDialog(spec)) {
    case DialogButton::Action:
        // The button's own store, with its messages; the form then shows
        // what it stored (or cleared), and nothing is left to ask about.
        if (!(save ? save() : m_spec.save()))
            return false;
        markStored();
        return true;
    case DialogButton::Alternate:
        // Dropped from the form as well, so that no later step asks again.
        m_spec.discard();
        markStored();
        return true;
    case DialogButton::Cancel:
        break;
    }
    return false;
}

QVariantList RecordEdits::valuesOf(const QList<QWidget*>& fields)
{
    QVariantList out;
    for (QWidget* w : fields) {
        if (auto* line = qobject_cast<QLineEdit*>(w))
            out << line->text();
        else if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
            out << plain->toPlainText();
        else if (auto* rich = qobject_cast<QTextEdit*>(w))
            out << rich->toPlainText();
        else if (auto* combo = qobject_cast<QComboBox*>(w))
            out << (combo->currentIndex() < 0 ? QVariant()
                                              : QVariant(QVariantList{combo->currentText(), combo->currentData()}));
        else if (auto* radios = qobject_cast<RadioGroup*>(w))
            out << radios->SelectedIndex();
        else if (auto* box = qobject_cast<QAbstractButton*>(w))
            out << box->isChecked();
        else
            out << QVariant();
    }
    return out;
}
