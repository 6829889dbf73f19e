/*
 * Two factories for the narrative panels' labels and group boxes. Each one names its widget, so it
 * can be found by object name, and sets its font or style before returning it to be placed by the
 * caller.
 */
#include "narrativeform.h"

#include <QGroupBox>
#include <QLabel>

namespace NarrativeForm {

QLabel* label(QWidget* parent, const QString& name, const QString& text, bool bold, bool multiLine, int pixels)
{
    // Plain text format keeps markup in the text from being read as rich text. A multi-line label
    // wraps and aligns to the top, while a single-line label is centred vertically. A pixel size
    // of 0 or less keeps the font's own size.
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(multiLine);
    l->setAlignment(Qt::AlignLeft | (multiLine ? Qt::AlignTop : Qt::AlignVCenter));
    QFont f = l->font();
    f.setBold(bold);
    if (pixels > 0)
        f.setPixelSize(pixels);
    l->setFont(f);
    return l;
}

QGroupBox* group(QWidget* parent, const QString& name, const QString& caption)
{
    auto* g = new QGroupBox(caption, parent);
    g->setObjectName(name);
    // Named, so that a box inside another box is bold itself.
    g->setStyleSheet(QStringLiteral("QGroupBox#%1 { font-weight: bold; } QGroupBox#%1 > * { font-weight: normal; }")
                         .arg(name));
    return g;
}

} // namespace NarrativeForm
