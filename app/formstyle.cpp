#include "formstyle.h"

#include <QColor>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <algorithm>
#include <limits>
#include <memory>
#include <utility>

namespace FormStyle {

QFont font(const QFont& base, int points, bool bold, bool italic)
{
    QFont f = base;
    if (points > 0)
        f.setPixelSize(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

QRect roomFor(const QLabel* label, const QRect& designed)
{
    QRect r = designed;
    if (label->wordWrap()) {
        r.setHeight(qMax(r.height(), label->heightForWidth(r.width())));
    } else {
        const QSize need = label->sizeHint();
        r.setWidth(qMax(r.width(), need.width()));
        r.setHeight(qMax(r.height(), need.height()));
    }
    return r;
}

QString oneLine(const QString& writerText)
{
    const auto isBreak = [](QChar c) {
        switch (c.unicode()) {
        case u'\n':
        case u'\r':
        case u'\v':
        case u'\f':
        case 0x0085:
        case 0x2028:
        case 0x2029:
            return true;
        default:
            return false;
        }
    };
    // Most texts hold no break: they come back shared, uncopied.
    if (std::none_of(writerText.cbegin(), writerText.cend(), isBreak))
        return writerText;
    QString text;
    text.reserve(writerText.size());
    for (qsizetype i = 0; i < writerText.size(); ++i) {
        const QChar c = writerText.at(i);
        if (!isBreak(c)) {
            text += c;
            continue;
        }
        text += QLatin1Char(' ');
        // CR LF is one break.
        if (c == u'\r' && i + 1 < writerText.size() && writerText.at(i + 1) == u'\n')
            ++i;
    }
    return text;
}

QString literalCaption(const QString& writerText)
{
    QString text = oneLine(writerText);
    text.replace(QLatin1Char('&'), QLatin1String("&&"));
    return text;
}

void fieldColours(QWidget* field, const QColor& background, const QColor& text)
{
    QPalette p = field->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Base, background);
        p.setColor(group, QPalette::Text, text);
    }
    p.setColor(QPalette::Disabled, QPalette::Base, QColor(0xF0, 0xF0, 0xF0));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
    field->setPalette(p);
}

void fillWhite(QWidget* w)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, Qt::white);
    w->setPalette(p);
}

void unlimitLength(QLineEdit* field)
{
    if (field)
        field->setMaxLength(std::numeric_limits<int>::max());
}

namespace {

// Qt keeps a one-line field's horizontal offset across a new text and puts it
// right only when the field paints. Where the old offset is wider than the
// whole new text, that paint lines up the new text's end; the paint after it
// goes back to the cursor at the start. One paint out of sight takes the
// first step, so that the first paint the writer sees shows the start.
void settleOffset(QLineEdit* field)
{
    QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
    field->render(&scratch, QPoint(), QRegion(0, 0, 1, 1));
}

// A field filled while hidden (a tab page not shown) settles as it is shown:
// rendered hidden, Qt would lay out its window ahead of time.
class SettleWhenShown : public QObject {
public:
    explicit SettleWhenShown(QLineEdit* field) : QObject(field), m_field(field) { field->installEventFilter(this); }
    void filled()
    {
        m_pending = !m_field->isVisible();
        if (!m_pending)
            settleOffset(m_field);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched == m_field && e->type() == QEvent::Show && std::exchange(m_pending, false))
            settleOffset(m_field);
        return QObject::eventFilter(watched, e);
    }

private:
    QLineEdit* const m_field;
    bool m_pending = false;
};

} // namespace

void showStartWhenFilled(QLineEdit* field)
{
    if (!field)
        return;
    // An edit of the writer announces itself (textEdited) just before the
    // change; any other change is the program filling the field.
    auto writers = std::make_shared<bool>(false);
    auto* settle = new SettleWhenShown(field);
    QObject::connect(field, &QLineEdit::textEdited, field, [writers] { *writers = true; });
    QObject::connect(field, &QLineEdit::textChanged, field, [field, writers, settle] {
        if (!std::exchange(*writers, false)) {
            field->setCursorPosition(0);
            settle->filled();
        }
    });
}

void showLine(QLineEdit* field, const QString& text)
{
    const bool same = field->text() == text;
    field->setText(text);
    if (same)
        field->setCursorPosition(0);
}

TextChange::TextChange(const QString& before, const QString& after)
{
    const qsizetype shorter = qMin(before.size(), after.size());
    qsizetype head = 0;
    while (head < shorter && before.at(head) == after.at(head))
        ++head;
    qsizetype tail = 0;
    while (tail < shorter - head && before.at(before.size() - 1 - tail) == after.at(after.size() - 1 - tail))
        ++tail;
    // Never between the two halves of a character outside the basic plane.
    if (head > 0 && before.at(head - 1).isHighSurrogate())
        --head;
    if (tail > 0 && before.at(before.size() - tail).isLowSurrogate())
        --tail;
    start = int(head);
    oldEnd = int(before.size() - tail);
    newEnd = int(after.size() - tail);
}

int TextChange::map(int position) const
{
    if (position <= start)
        return position;
    if (position >= oldEnd)
        return position + newEnd - oldEnd;
    return start;
}

namespace {

int cursorX(const QLineEdit* field)
{
    return field->inputMethodQuery(Qt::ImCursorRectangle).toRect().x();
}

} // namespace

void refreshLine(QLineEdit* field, const QString& text)
{
    const QString before = field->text();
    if (before == text)
        return;
    const TextChange change(before, text);
    const int at = field->cursorPosition();
    int anchor = at;
    if (field->hasSelectedText())
        anchor = field->selectionStart() == at ? field->selectionEnd() : field->selectionStart();
    const int x = cursorX(field);
    field->setText(text);
    const auto place = [field, at = change.map(at), anchor = change.map(anchor)] {
        if (anchor == at)
            field->setCursorPosition(at);
        else
            field->setSelection(anchor, at - anchor);
    };
    if (!field->isVisible()) {
        place();
        return;
    }
    // Qt has no call for the field's offset; it sets it as it paints, with
    // the cursor kept inside: past the right edge, the cursor goes to that
    // edge. A paint with the edge moved in to where the cursor showed before
    // (by a text margin) puts it there again. The edge is where the end of a
    // text wider than the field goes from the text's start.
    field->setCursorPosition(0);
    settleOffset(field);
    field->end(false);
    settleOffset(field);
    const int edge = cursorX(field);
    field->setCursorPosition(0);
    settleOffset(field);
    place();
    settleOffset(field);
    if (cursorX(field) > x && edge > x) {
        const QMargins margins = field->textMargins();
        field->setTextMargins(margins + QMargins(0, 0, edge - x, 0));
        settleOffset(field);
        field->setTextMargins(margins);
        settleOffset(field);
    }
}

} // namespace FormStyle

RoundedFrame::RoundedFrame(const QColor& border, const QColor& fill, QWidget* parent)
    : QWidget(parent), m_border(border), m_fill(fill)
{
}

void RoundedFrame::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(m_border, 1));
    p.setBrush(m_fill);
    // The pen's middle on the pixel centres; a radius of 8 is a corner size of 16.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}
