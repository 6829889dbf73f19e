#pragma once
// The pieces every tool's form is built from, so the panels look and behave
// alike: white panels with black text, plain-text labels, group boxes,
// buttons that never take Return by themselves, unlimited one-line fields,
// tab pages, text areas and header lists.
//
// A place left empty (QRect()) is not applied: the caller places the widget
// itself, through its anchors or a layout.

#include <QColor>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QStyledItemDelegate>

class QAbstractItemView;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QWidget;

namespace FormParts {

// White background and black text in the light and the dark appearance
// alike. fill: the widget paints its own background. buttonText: button and
// tab captions turn black as well.
void paintWhite(QWidget* w, bool fill = false, bool buttonText = false);

// The captions of the group boxes in w (w included) bold, what lies in them
// plain, a box inside a box bold again, boxes added to w later too. Every
// widget in w takes the application's colours under its own rather than its
// parent's, so a white panel leaves the frames of its controls and the grey
// of disabled text as the application draws them.
void boldGroupCaptions(QWidget* w);

// A label that shows its text as written (never as markup), in the given
// colour; multiLine wraps and keeps the text at the top.
QLabel* label(QWidget* parent, const QString& name, const QString& text, const QRect& place = {},
              const QColor& colour = Qt::black, bool multiLine = false);

// The widget's text (WindowText) in the colour, in every state.
void textColour(QWidget* w, const QColor& colour);

// The label's text in bold, at its size.
QLabel* bold(QLabel* label);

QGroupBox* group(QWidget* parent, const QString& name, const QString& caption, const QRect& place = {});
// A group box with its own bold caption over plain contents, in a form whose
// group boxes are not made bold as a whole (boldGroupCaptions).
QGroupBox* boldGroup(QWidget* parent, const QString& name, const QString& caption, const QRect& place = {});

// Return presses a button only where the panel makes it the default.
QPushButton* button(QWidget* parent, const QString& name, const QString& caption, const QRect& place = {});

// A drop-down list, empty.
QComboBox* popup(QWidget* parent, const QString& name, const QRect& place = {});
// The row a drop-down list shows; empty when it shows none.
QString shownText(const QComboBox* popup);

// A one-line field of unlimited length on white.
QLineEdit* field(QWidget* parent, const QString& name, const QString& hint = {}, const QRect& place = {});

// A white page added to the tabs.
QWidget* addPage(QTabWidget* tabs, const QString& name, const QString& caption);

// Border, a vertical scroll bar always, wrapped lines, Tab moves on.
void setupTextArea(QPlainTextEdit* area);

// Puts another text into the area (a record chosen, a value shown) and shows
// it from its first line, the cursor there. The area would otherwise stay
// scrolled where the writer left the text before, which may lie past the end
// of a shorter one: the area then looks empty.
void showText(QPlainTextEdit* area, const QString& text);
// Puts the shown record's text in again as it stands now (another window
// changed it): the view and the cursor stay where the writer left them.
void refreshText(QPlainTextEdit* area, const QString& text);

// Rows that show each text on one line, its line breaks as spaces, so a row
// keeps its one line's height; the text the row holds stays as it is.
class OneLineRows : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant& value, const QLocale& locale) const override;
};
// Gives the list's rows OneLineRows.
void showRowsOnOneLine(QAbstractItemView* list);

// A list with a header: one row at a time, whole rows on one line each, no
// editing, no sorting, fixed columns.
void setUpList(QTreeWidget* list, const QStringList& headers);
// Column widths in pixels; 0 marks a column that shares the rest.
void setColumnWidths(QTreeWidget* list, const QList<int>& widths);

} // namespace FormParts
