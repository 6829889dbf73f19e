#include "vlmcontainer.h"

#include "boundfield.h"
#include "vlmradiogroup.h"
#include "vlmtextarea.h"
#include "vlmtextfield.h"

#include <QMetaObject>
#include <QPointer>

namespace {

// Qt's own widget classes (group boxes, tab pages, frames, scroll areas)
// belong to the panel's form; a class of the program is a container of its own.
bool isFormWidget(const QWidget* w)
{
    return w->metaObject()->className()[0] == 'Q';
}

void collect(const QWidget* parent, QList<QWidget*>& out)
{
    for (QObject* o : parent->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow())
            continue;
        out << w;
        if (isFormWidget(w))
            collect(w, out);
    }
}

} // namespace

vlmContainer::vlmContainer(QWidget* parent) : QWidget(parent)
{
}

QList<QWidget*> vlmContainer::OwnControls(const QWidget* container)
{
    QList<QWidget*> out;
    collect(container, out);
    return out;
}

namespace {

// Runs f on each own control that is still there: a handler of NoData may
// remove controls, and those are passed over.
template <typename F> void forEachOwnControl(const QWidget* container, F f)
{
    QList<QPointer<QWidget>> controls;
    for (QWidget* w : vlmContainer::OwnControls(container))
        controls << w;
    for (const QPointer<QWidget>& w : controls)
        if (w)
            f(w.data());
}

} // namespace

void vlmContainer::DisplayVLMData()
{
    // Every bound kind: text field, text area, radio group, popup and label.
    forEachOwnControl(this, [](QWidget* w) {
        if (auto* field = dynamic_cast<BoundField*>(w))
            field->reload();
    });
}

void vlmContainer::ClearVLMFields()
{
    forEachOwnControl(this, [](QWidget* w) {
        if (auto* tf = qobject_cast<vlmTextfield*>(w))
            tf->ClearField();
        else if (auto* ta = qobject_cast<vlmTextArea*>(w))
            ta->ClearField();
        else if (auto* rg = qobject_cast<vlmRadioGroup*>(w))
            rg->ClearField();
    });
}
