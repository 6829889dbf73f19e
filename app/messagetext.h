#pragma once
// The text of a message box that holds file or folder paths, laid out so
// that each path stays whole: on one line where it fits the label's width,
// whatever it holds (spaces, hyphens); broken only after a "/" (never after
// its leading one) where it is wider than a line. The rest of the text wraps
// at its spaces as a label's text does.
//
// The label holds the text as it is, and so does what a screen reader reads
// (its text) and what a copy takes: only the layout knows where a path may
// break. Selected with the mouse and copied (Ctrl+C, the context menu) as a
// selectable label's text is.

#include <QLabel>
#include <QList>
#include <QStringList>
#include <memory>

class QTextLayout;

class MessageText : public QLabel {
    Q_OBJECT
public:
    // A path counts as fitting a line only with this much room to spare, so
    // that a rounding in the layout never breaks it at an arbitrary place.
    static constexpr qreal kSpare = 1.0;

    // Every place where `text` holds one of `paths` is kept whole.
    MessageText(const QString& text, const QStringList& paths, QWidget* parent = nullptr);
    ~MessageText() override;

    // The width a line needs for `path` to stand whole on it, as the layout
    // measures it: the path with the text joined to it (a bracket, a full
    // stop) and the spare. 0 where the text does not hold the path.
    qreal wholeWidth(const QString& path) const;

    // Whether the writer can select the text with the mouse (and copy it).
    void setSelectable(bool selectable);
    // The text of each line as the label lays it out at its present width.
    QStringList lines() const;
    // The text the writer has selected, as the label holds it.
    QString selection() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

protected:
    bool event(QEvent* e) override;
    void changeEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    struct Laid;

    // The text laid out at a width: with joiners where a path must not
    // break, and a break allowed after each "/" of a path too wide for a
    // line. Text too wide for a line with no break in it breaks anywhere,
    // unless wrapAnywhere is false.
    std::unique_ptr<Laid> layOut(qreal width, bool wrapAnywhere = true) const;
    // At the label's present width.
    const Laid& laidOut() const;
    int minimumTextWidth() const;
    // The widest wholeWidth() of the paths whose own is no more than `limit`.
    qreal wholeWidthWithin(qreal limit) const;
    QRect textRect() const;
    QPointF origin() const; // of the layout
    int extraWidth() const;
    int extraHeight() const;
    qsizetype positionAt(const QPoint& point) const;
    void copy() const;
    void selectAll();

    QStringList m_pathTexts;
    bool m_selectable = true;
    qsizetype m_anchor = 0, m_cursor = 0; // the selection
    bool m_selecting = false;
    mutable std::unique_ptr<Laid> m_laid;
};
