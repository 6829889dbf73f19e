#pragma once
// Form pieces the narrative device and point of view panels share: their
// white background with black text, the heading and intro labels, plain and
// bold labels, group boxes with a bold caption over plain contents, and the
// look of their text areas.

#include <QString>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QWidget;

namespace NarrativeForm {

// White background, black text, in the light and the dark appearance alike.
void paintWhite(QWidget* w);
// A label of the system font; bold, several lines, or at a pixel size.
QLabel* label(QWidget* parent, const QString& name, const QString& text, bool bold = false, bool multiLine = false,
              int pixels = 0);
// A group box whose caption is bold and whose contents are not.
QGroupBox* group(QWidget* parent, const QString& name, const QString& caption);
// Border, vertical scroll bar, wrapped lines, Tab moves on.
void setupTextArea(QPlainTextEdit* area);

} // namespace NarrativeForm
