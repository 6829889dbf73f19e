#pragma once
// Form pieces the narrative device and point of view panels share: the
// heading and intro labels, plain and bold labels, and group boxes with a
// bold caption over plain contents.

#include <QString>

class QGroupBox;
class QLabel;
class QWidget;

namespace NarrativeForm {

// A label of the system font; bold, several lines, or at a pixel size.
QLabel* label(QWidget* parent, const QString& name, const QString& text, bool bold = false, bool multiLine = false,
              int pixels = 0);
// A group box whose caption is bold and whose contents are not.
QGroupBox* group(QWidget* parent, const QString& name, const QString& caption);

} // namespace NarrativeForm
