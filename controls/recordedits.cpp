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
    WayOut::addGuard(this, [this](QWidget* window, WayOut::Answers& answers) {
        return !m_form || !WayOut::isInside(m_form, window) || ask(answers);
    });
    if (m_spec.followsProject)
        connect(Globals::events(), &GlobalsEvents::leavingProject, this, [this](WayOut::Answers* answers) {
            if (!answers->cancelled() && !ask(*answers))
                answers->cancel();
        });
    markStored();
}

void RecordEdits::markStored()
{
    m_stored = m_spec.values();
}

void RecordEdits::markStored(const QVariantList& stored)
{
    m_stored = stored;
}

bool RecordEdits::edited() const
{
    return m_spec.values() != m_stored;
}

QWidget* RecordEdits::editedPart() const
{
    if (!m_spec.fieldOf)
        return m_form;
    const QVariantList now = m_spec.values();
    for (qsizetype i = 0; i < now.size(); ++i)
        if (i >= m_stored.size() || now[i] != m_stored[i])
            if (QWidget* field = m_spec.fieldOf(i))
                return field;
    return m_form;
}

bool RecordEdits::ask(WayOut::Answers& answers, const std::function<bool()>& save)
{
    if (!edited())
        return true;
    // A way out that began while another asks keeps the form as it is.
    if (!WayOut::mayAsk())
        return false;
    // Whichever way out asks (a record chosen, a project switch), no other
    // asks over it.
    const WayOut::Asking asking;
    MessageDialogSpec spec;
    spec.message = QStringLiteral("Save the changes to this %1?").arg(m_spec.record);
    // A form of one field names it alone.
    spec.explanation = (m_spec.fieldsNow ? m_spec.fieldsNow() : m_spec.fields) +
                       (m_stored.size() == 1 ? QStringLiteral(" changed and is not stored yet.")
                                             : QStringLiteral(" changed and are not stored yet."));
    spec.actionCaption = QStringLiteral("Save");
    spec.alternateCaption = QStringLiteral("Discard");
    spec.cancelVisible = true;
    // Asked with the edit in sight, whichever window the way out began in.
    spec.parent = WayOut::showForQuestion(editedPart());
    switch (modal().messageDialog(spec)) {
    case DialogButton::Action:
        // The button's own store, with its messages; the form then shows
        // what it stored (or cleared), and nothing is left to ask about.
        // Stored at once: a stored record is no loss, whatever comes next.
        if (!(save ? save() : m_spec.save()))
            return false;
        markStored();
        return true;
    case DialogButton::Alternate:
        // Dropped from the form only when the whole way out goes ahead, so
        // that no later step asks again; a later Cancel keeps the edits.
        answers.onGo([self = QPointer<RecordEdits>(this)] {
            if (!self)
                return;
            self->m_spec.discard();
            self->markStored();
        });
        return true;
    case DialogButton::Cancel:
        break;
    }
    return false;
}

bool RecordEdits::settle(const std::function<bool()>& save)
{
    return settleAll({{this, save}});
}

bool RecordEdits::settleAll(const QList<Part>& forms, bool* stored)
{
    WayOut::Answers answers;
    return askAll(forms, answers, stored) && answers.carryOut();
}

bool RecordEdits::askAll(const QList<Part>& forms, WayOut::Answers& answers, bool* stored)
{
    for (const Part& part : forms) {
        if (!part.edits)
            continue;
        const auto save = [&part, stored]() {
            const bool ok = part.save ? part.save() : part.edits->m_spec.save();
            if (ok && stored)
                *stored = true;
            return ok;
        };
        if (!part.edits->ask(answers, save)) {
            answers.cancel();
            return false;
        }
    }
    return !answers.cancelled();
}

bool RecordEdits::settleChoice(QObject* context, const QList<Part>& forms, const std::function<void()>& putBack,
                               const std::function<void()>& relist)
{
    bool stored = false;
    const bool go = settleAll(forms, &stored);
    if (!go && putBack)
        putBack();
    // The list shows what was stored once its own handling of the choice is
    // over (a save before a Cancel stored too).
    if (stored && relist)
        QMetaObject::invokeMethod(context, relist, Qt::QueuedConnection);
    return go;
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
