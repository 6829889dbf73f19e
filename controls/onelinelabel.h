#pragma once
// A label that quotes the writer's text on one line. The text may hold line
// breaks and be longer than the label: a plain label would then show parts of
// two lines, cut at its top and bottom, or stop at its right edge without a
// sign. This one shows a single line, the breaks as spaces, ended with "…"
// where it is cut; its tooltip holds the whole text.
//
// text() stays the whole text as it was set, for a page that prints it and a
// screen reader.

#include <QLabel>

class OneLineLabel : public QLabel {
    Q_OBJECT
public:
    explicit OneLineLabel(QWidget* parent = nullptr);
    OneLineLabel(const QString& text, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    // Where the line is drawn: the contents without the margin.
    QRect lineRect() const;
    // The label's size around one line.
    QSize sizeFor(const QString& line) const;
};
