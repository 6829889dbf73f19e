#pragma once
// Text areas and lists that never cut a line or a row at their bottom edge.
//
// The forms give their sizes in points for another platform's fonts; with
// the fonts here a text area would show the upper half of a last line, and a
// list the upper half of a last row. Each text area (QPlainTextEdit) and
// list (any item view but a header) of a kept window is fitted after every
// change of its geometry, and a text area after every change of its text: it
// takes the nearest whole number of lines (or rows), growing into free room
// below it where there is some, else giving up the part line. Each fitting
// starts from the height the form or a layout gave the widget.
//
// A text area shows its top margin and whole lines as its text lays them
// out from its start: a line that another font draws (a script the area's
// font lacks) may be taller than one of the area's font, and below the text
// the lines are the area's font's. A list shows its header and whole rows.
//
// Free room below a widget ends a few pixels above the next widget beside
// it in its parent (one whose left-to-right span overlaps) and a few pixels
// above its parent's bottom edge; nothing is ever moved to make room.

#include <QSize>
#include <QString>

class QAbstractItemView;
class QPlainTextEdit;
class QWidget;

namespace WholeLines {

// Fits the window's text areas and lists now and after every later change
// of their geometry (shown, resized, laid out anew). Idempotent.
void keep(QWidget* window);

// Fits every text area and list under root once.
void fit(QWidget* root);

// Rows of a list before it holds any: the height each of its rows will have.
// A list that gives its rows a height of their own declares it here, so that
// it is fitted right while it is still empty.
void setRowHeight(QAbstractItemView* list, int height);

// The height of one line of the area's font, leading included.
int lineHeight(const QPlainTextEdit* area);
// A cell that shows the text, as the list's style draws it.
QSize textItemSize(const QAbstractItemView* list, const QString& text);
// The height of one row of the list (its first row's, or the declared one).
int rowHeight(const QAbstractItemView* list);

// The height that shows exactly n whole lines, or n whole rows, frame,
// margins, header and scroll bars included: for a layout that must give a
// text area or a list room for n of them.
int heightForLines(const QPlainTextEdit* area, int lines);
int heightForRows(const QAbstractItemView* list, int rows);

} // namespace WholeLines
