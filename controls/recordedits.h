#pragma once
// What a form that stores only on its button (Add!/Update!) holds until the
// button is pressed: the writer's edits. None of them goes in silence. Every
// way that would drop them asks first, "Save the changes to this <record>?"
// with Save, Discard and Cancel: the window closed (its close cross, the
// window system's keys, Quit), another record chosen in the form's list,
// and, for a form that follows the current project, a project switch from
// any window.
//
// Save runs the form's own Add!/Update! at once (its message when fields
// are missing, and the way out is then cancelled); Discard lets the edits go
// and the form shows its record as last loaded, but only once the whole way
// out goes ahead (a later Cancel, here or in another form or window, leaves
// the edits where they were); Cancel keeps the form, its window and the
// current project as they were.
//
// What the form counts as its edits is what its button stores: the values
// come from the one list of values the button stores (Form::values).
//
// Edits are what the form shows now that differs from what it showed when
// its record was loaded, the form cleared, or its values added or updated:
// the form says so with markStored() at each of those.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <functional>

class QWidget;
namespace WayOut {
class Answers;
}

class RecordEdits : public QObject {
    Q_OBJECT
public:
    struct Form {
        // "idea": "Save the changes to this idea?"
        QString record;
        // The fields named below the question: "<fields> changed and are not
        // stored yet."
        QString fields;
        // The values the button would store, as the form shows them: the
        // same list the button's store takes its values from.
        std::function<QVariantList()> values;
        // The form's own Add!/Update!; true when the values were stored.
        std::function<bool()> save;
        // The form shows its record as last loaded (or its cleared state).
        std::function<void()> discard;
        // A switch of the current project empties the form: asked then too.
        bool followsProject = false;
        // The fields named, when they depend on the form's state (in place
        // of `fields`).
        std::function<QString()> fieldsNow = {};
        // The widget that shows the value at this place of `values`, where
        // the form spreads over tabs of its own; shown before the question
        // (without it, the form).
        std::function<QWidget*(qsizetype value)> fieldOf = {};
    };

    // The form's edits, asked about as its window closes or quits.
    RecordEdits(QWidget* form, Form spec);

    // What the form shows now is stored (or nothing to store): no edits.
    void markStored();
    // Another window stored these values while the form keeps edits of its
    // own: they stay edits against what is stored now.
    void markStored(const QVariantList& stored);
    bool edited() const;
    // The values as the form last showed them stored (for its Discard).
    const QVariantList& storedValues() const { return m_stored; }
    // The first phase of a way out: asks when the form holds edits. True
    // when the writer may go on: no edits, they were saved, or the answer
    // was Discard, which is noted in the answers and takes effect when they
    // are carried out; false on Cancel and when the save did not store (the
    // edits then stay in the form). A way out that must store the edits in a
    // way of its own (inside the list's choice of another record, say) gives
    // its save; by default the form's button runs.
    bool ask(WayOut::Answers& answers, const std::function<bool()>& save = {});
    // A way out of this form alone: asked and, unless cancelled, carried out.
    bool settle(const std::function<bool()>& save = {});

    // One form's part in the choice of another record in a list.
    struct Part {
        RecordEdits* edits = nullptr;
        // The store for this way (empty: the form's button); true when stored.
        std::function<bool()> save = {};
    };
    // The first phase of one way out of several forms: every form asked in
    // turn, what it would do noted in the answers; false at the first form
    // kept (the answers are then cancelled). *stored tells whether a save
    // stored anything. The caller carries the answers out, after the step
    // they were given for where one follows.
    static bool askAll(const QList<Part>& forms, WayOut::Answers& answers, bool* stored = nullptr);
    // Several forms' edits settled as one way out: every form asked in turn,
    // a Discard carried out only when no form answers Cancel. *stored tells
    // whether a save stored anything.
    static bool settleAll(const QList<Part>& forms, bool* stored = nullptr);
    // The writer chose another record in a list whose forms show another:
    // every form asked in turn (one way out: a Discard is carried out only
    // when no form answers Cancel). On Cancel `putBack` selects the record
    // shown again without a word and false is returned; when a save stored
    // (whatever came after it), `relist` runs once the list's own handling
    // of the choice is over.
    // The caller handles the same record chosen again (nothing to settle)
    // before it asks.
    static bool settleChoice(QObject* context, const QList<Part>& forms, const std::function<void()>& putBack,
                             const std::function<void()>& relist);

    // The values of plain fields, for Form::values: a line's or text's
    // text, a list's chosen row (its text and tag), a box's check, a radio
    // group's choice.
    static QVariantList valuesOf(const QList<QWidget*>& fields);

private:
    // The part of the form that shows its first edit.
    QWidget* editedPart() const;

    QPointer<QWidget> m_form;
    Form m_spec;
    QVariantList m_stored;
};
