#pragma once
// How the forms of the program turn their designed sizes and texts into Qt.

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;

namespace FormStyle {

// Form sizes are points, one point to a device-independent pixel; a text size
// in points is mapped the same way, so a 24-point heading fits the label its
// form gives it. points 0 keeps the base size.
QFont font(const QFont& base, int points, bool bold = false, bool italic = false);

// A label's designed place, grown where its text needs more room: wider for
// one line, taller for wrapped lines. Never smaller than designed.
QRect roomFor(const QLabel* label, const QRect& designed);

// The writer's text where it shows on one line (a list row, a drop-down
// row, a heading, a title): each line break (CR LF, CR, LF, a Unicode line
// or paragraph separator, a vertical tab, a form feed, NEL) shows as one
// space. Only for showing: what is stored stays as typed.
QString oneLine(const QString& writerText);

// A caption made from the writer's text (a title in a group box, a button, a
// tab) shows every "&" as written, not as a keyboard mnemonic, on one line.
QString literalCaption(const QString& writerText);

// Fixed colours of a text field, in dark appearance too. A locked (disabled)
// field shows grey text on light grey, so it never looks editable.
void fieldColours(QWidget* field, const QColor& background, const QColor& text);

// A panel or window drawn on white in light and dark appearance alike.
void fillWhite(QWidget* w);

// One-line fields take text of any length: Qt's default of 32767 characters
// would cut a longer paste without a word.
void unlimitLength(QLineEdit* field);

// A one-line field that the program fills shows the start of the text from
// its first paint, as the writer reads it; Qt would put the cursor at the end
// and show the end of a long text, or keep the offset the field had scrolled
// to for the text before. The writer's own typing and pasting keep the
// cursor where it goes.
void showStartWhenFilled(QLineEdit* field);

// A record's text put into such a field: it shows from its start also where
// it reads as the text shown before (another record that reads the same), for
// which Qt changes nothing but the cursor, to the end.
void showLine(QLineEdit* field, const QString& text);

// Where a text changed from one version to the next (another window's
// edit): the span [start, oldEnd) of the old text became [start, newEnd) of
// the new one, found as the text the two share at their start and end.
struct TextChange {
    TextChange(const QString& before, const QString& after);
    // A place in the old text as a place in the new one: before the change
    // or at its start it stays, after it it moves along by the change's
    // length. A place inside the span goes to its start, as if the change
    // had been typed there: with the text after the place.
    int map(int position) const;

    int start = 0;
    int oldEnd = 0;
    int newEnd = 0;
};

// The field's text as it stands now (another window changed the record
// shown): the cursor and a selection stay at their place in the text, and
// the cursor where it shows in the field, as far as the text allows.
void refreshLine(QLineEdit* field, const QString& text);

} // namespace FormStyle

// A filled rectangle with rounded corners (radius 8) and a one-pixel border,
// drawn behind the controls it groups.
class RoundedFrame : public QWidget {
public:
    RoundedFrame(const QColor& border, const QColor& fill, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_border;
    QColor m_fill;
};
