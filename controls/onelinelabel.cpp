#include "onelinelabel.h"

#include "formstyle.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>

OneLineLabel::OneLineLabel(QWidget* parent) : OneLineLabel(QString(), parent)
{
}

OneLineLabel::OneLineLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setTextFormat(Qt::PlainText);
}

QRect OneLineLabel::lineRect() const
{
    const int m = margin();
    return contentsRect().adjusted(m, m, -m, -m);
}

QSize OneLineLabel::sizeFor(const QString& line) const
{
    const QMargins room = contentsMargins() + QMargins(margin(), margin(), margin(), margin());
    return QSize(fontMetrics().horizontalAdvance(line), fontMetrics().height()).grownBy(room);
}

QSize OneLineLabel::sizeHint() const
{
    return sizeFor(FormStyle::oneLine(text()));
}

QSize OneLineLabel::minimumSizeHint() const
{
    return sizeFor(QStringLiteral("…"));
}

bool OneLineLabel::event(QEvent* e)
{
    // The tooltip is the text at the moment it is asked for, whoever set it.
    if (e->type() == QEvent::ToolTip)
        setToolTip(text());
    return QLabel::event(e);
}

void OneLineLabel::paintEvent(QPaintEvent*)
{
    // As a plain label draws its text, on one line cut to the label's width.
    QPainter painter(this);
    drawFrame(&painter);
    const QRect r = lineRect();
    const QString line = fontMetrics().elidedText(FormStyle::oneLine(text()), Qt::ElideRight, r.width());
    style()->drawItemText(&painter, r, QStyle::visualAlignment(layoutDirection(), alignment()), palette(), isEnabled(),
                          line, foregroundRole());
}
