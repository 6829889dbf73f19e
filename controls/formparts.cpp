#include "formparts.h"

#include "elidingcombobox.h"
#include "formstyle.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QChildEvent>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTreeWidget>

namespace FormParts {

void paintWhite(QWidget* w, bool fill, bool buttonText)
{
    if (fill)
        w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, Qt::white);
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::WindowText, Qt::black);
    p.setColor(QPalette::Text, Qt::black);
    if (buttonText)
        p.setColor(QPalette::ButtonText, Qt::black);
    w->setPalette(p);
}

namespace {

// Draws a group box's caption in bold, the box itself keeping its font, so
// that what lies in the box stays plain without a font of its own. The
// caption is measured in bold and placed as the forms have always shown it:
// centred in a box as wide as the caption and a blank, a line high.
class BoldCaptionStyle : public QProxyStyle {
public:
    BoldCaptionStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override
    {
        const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        if (control != CC_GroupBox || !box)
            return QProxyStyle::subControlRect(control, option, part, widget);
        const QStyleOptionGroupBox bold = inBold(*box, widget);
        QRect r = QProxyStyle::subControlRect(control, &bold, part, widget);
        if (part == SC_GroupBoxLabel)
            r.setSize(r.size().expandedTo(
                QSize(bold.fontMetrics.size(Qt::TextShowMnemonic, box->text + QLatin1Char(' ')).width(),
                      bold.fontMetrics.height())));
        return r;
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override
    {
        const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        if (control != CC_GroupBox || !box || !(box->subControls & SC_GroupBoxLabel) || box->text.isEmpty()) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        QStyleOptionGroupBox frame = inBold(*box, widget);
        frame.subControls &= ~SC_GroupBoxLabel;
        QProxyStyle::drawComplexControl(control, &frame, painter, widget);

        int alignment = Qt::AlignCenter | Qt::TextShowMnemonic;
        if (!styleHint(SH_UnderlineShortcut, option, widget))
            alignment |= Qt::TextHideMnemonic;
        QPalette palette = box->palette;
        if (box->textColor.isValid())
            palette.setColor(QPalette::WindowText, box->textColor);
        painter->save();
        painter->setFont(boldFont(widget));
        drawItemText(painter, subControlRect(control, option, SC_GroupBoxLabel, widget), alignment, palette,
                     box->state & State_Enabled, box->text, QPalette::WindowText);
        painter->restore();
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override
    {
        const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        const auto* group = qobject_cast<const QGroupBox*>(widget);
        if (type != CT_GroupBox || !box || !group || group->isCheckable())
            return QProxyStyle::sizeFromContents(type, option, size, widget);
        // The box measured its caption in its own font.
        const QFontMetrics bold(boldFont(widget));
        const QSize caption(bold.horizontalAdvance(group->title()) + bold.horizontalAdvance(QLatin1Char(' ')),
                            bold.height());
        const QStyleOptionGroupBox bolded = inBold(*box, widget);
        return QProxyStyle::sizeFromContents(type, &bolded, caption, widget);
    }

private:
    static QFont boldFont(const QWidget* widget)
    {
        QFont f = widget ? widget->font() : QApplication::font();
        f.setBold(true);
        return f;
    }
    static QStyleOptionGroupBox inBold(const QStyleOptionGroupBox& box, const QWidget* widget)
    {
        QStyleOptionGroupBox bold(box);
        bold.fontMetrics = QFontMetrics(boldFont(widget));
        return bold;
    }
};

QStyle* boldCaptionStyle()
{
    static QPointer<QStyle> style;
    if (!style)
        style = new BoldCaptionStyle;
    return style;
}

// A part that Qt builds inside a control and that takes the control's
// colours: the view of a scroll area, the field of a combo or spin box, the
// list frame of a combo box.
bool isPartOfControl(const QWidget* w)
{
    const QWidget* parent = w->parentWidget();
    if (!parent)
        return false;
    if (const auto* area = qobject_cast<const QAbstractScrollArea*>(parent); area && area->viewport() == w)
        return true;
    if (qobject_cast<const QComboBox*>(parent))
        return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QFrame*>(w);
    return qobject_cast<const QLineEdit*>(w) && qobject_cast<const QAbstractSpinBox*>(parent);
}

// The application's colours where the widget sets none of its own, rather
// than its parent's; the parts of a control keep the control's.
void applicationColoursUnderOwn(QWidget* w)
{
    if (isPartOfControl(w))
        return;
    const QPalette application = QApplication::palette(w);
    QPalette p = w->palette();
    bool changed = false;
    for (int g = 0; g < QPalette::NColorGroups; ++g) {
        for (int r = 0; r < QPalette::NColorRoles; ++r) {
            const auto group = QPalette::ColorGroup(g);
            const auto role = QPalette::ColorRole(r);
            if (role == QPalette::NoRole || p.isBrushSet(group, role) ||
                p.brush(group, role) == application.brush(group, role))
                continue;
            p.setBrush(group, role, application.brush(group, role));
            changed = true;
        }
    }
    if (changed)
        w->setPalette(p);
}

// Gives every group box of a form the bold caption, also boxes made after
// the call, and every widget its colours as above: each widget added to the
// form is watched, and set up when it is polished (first shown), when its
// class and colours are known. Done without a style sheet, which would put
// every widget of the form under the style sheet engine, each with caches of
// its own.
class BoldCaptions : public QObject {
public:
    explicit BoldCaptions(QWidget* form) : QObject(form) { watch(form); }

    void watch(QWidget* w)
    {
        w->installEventFilter(this);
        if (w->testAttribute(Qt::WA_WState_Polished))
            polished(w);
        for (QObject* child : w->children())
            if (child->isWidgetType())
                watch(static_cast<QWidget*>(child));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Polish) {
            polished(static_cast<QWidget*>(watched));
        } else if (event->type() == QEvent::ChildAdded) {
            QObject* child = static_cast<QChildEvent*>(event)->child();
            if (child->isWidgetType())
                watch(static_cast<QWidget*>(child));
        }
        return false;
    }

private:
    static void polished(QWidget* w)
    {
        if (qobject_cast<QGroupBox*>(w) && w->style() != boldCaptionStyle())
            w->setStyle(boldCaptionStyle());
        applicationColoursUnderOwn(w);
    }
};

} // namespace

void boldGroupCaptions(QWidget* w)
{
    if (!w->findChild<BoldCaptions*>(QString(), Qt::FindDirectChildrenOnly))
        new BoldCaptions(w);
}

QLabel* label(QWidget* parent, const QString& name, const QString& text, const QRect& place, const QColor& colour,
              bool multiLine)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    if (multiLine) {
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    textColour(l, colour);
    if (!place.isNull())
        l->setGeometry(place);
    return l;
}

void textColour(QWidget* w, const QColor& colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, colour);
    w->setPalette(p);
}

QLabel* bold(QLabel* label)
{
    label->setFont(FormStyle::font(label->font(), 0, true));
    return label;
}

QGroupBox* group(QWidget* parent, const QString& name, const QString& caption, const QRect& place)
{
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(name);
    if (!place.isNull())
        box->setGeometry(place);
    return box;
}

QGroupBox* boldGroup(QWidget* parent, const QString& name, const QString& caption, const QRect& place)
{
    QGroupBox* box = group(parent, name, caption, place);
    boldGroupCaptions(box);
    return box;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& caption, const QRect& place)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    if (!place.isNull())
        b->setGeometry(place);
    return b;
}

QComboBox* popup(QWidget* parent, const QString& name, const QRect& place)
{
    auto* p = new ElidingComboBox(parent);
    p->setObjectName(name);
    if (!place.isNull())
        p->setGeometry(place);
    return p;
}

QString shownText(const QComboBox* popup)
{
    return popup->currentIndex() < 0 ? QString() : popup->currentText();
}

QLineEdit* field(QWidget* parent, const QString& name, const QString& hint, const QRect& place)
{
    auto* f = new QLineEdit(parent);
    f->setObjectName(name);
    f->setPlaceholderText(hint);
    FormStyle::unlimitLength(f);
    FormStyle::showStartWhenFilled(f);
    paintWhite(f);
    if (!place.isNull())
        f->setGeometry(place);
    return f;
}

QWidget* addPage(QTabWidget* tabs, const QString& name, const QString& caption)
{
    auto* page = new QWidget;
    page->setObjectName(name);
    paintWhite(page, true);
    tabs->addTab(page, caption);
    return page;
}

void setupTextArea(QPlainTextEdit* area)
{
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    area->setFrameShape(QFrame::StyledPanel);
    area->setTabChangesFocus(true);
}

void showText(QPlainTextEdit* area, const QString& text)
{
    area->setPlainText(text);
    for (QScrollBar* bar : {area->verticalScrollBar(), area->horizontalScrollBar()})
        bar->setValue(bar->minimum());
}

void refreshText(QPlainTextEdit* area, const QString& text)
{
    const QString before = area->toPlainText();
    if (before == text)
        return;
    const FormStyle::TextChange change(before, text);
    const int anchor = change.map(area->textCursor().anchor());
    const int position = change.map(area->textCursor().position());
    // The area scrolls by whole lines: the one at its top says what is in
    // view. Half a line down lies inside it, whatever fraction of a pixel
    // the line above reaches into the view.
    const QPoint inTopLine(0, area->fontMetrics().height() / 2);
    const int top = change.map(area->cursorForPosition(inTopLine).position());
    area->setPlainText(text);
    QTextCursor cursor = area->textCursor();
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    area->setTextCursor(cursor);
    // The scroll bar counts laid-out lines, and a new text is laid out only
    // as it is shown: the paragraphs above the top line are laid out first,
    // so that its number is counted in the lines the area shows.
    QTextDocument* document = area->document();
    const QTextBlock block = document->findBlock(top);
    if (!block.isValid())
        return;
    for (QTextBlock b = document->firstBlock(); b.isValid() && b.blockNumber() <= block.blockNumber(); b = b.next())
        document->documentLayout()->blockBoundingRect(b);
    const QTextLine line = block.layout()->lineForTextPosition(top - block.position());
    area->verticalScrollBar()->setValue(block.firstLineNumber() + (line.isValid() ? line.lineNumber() : 0));
}

QString OneLineRows::displayText(const QVariant& value, const QLocale& locale) const
{
    if (value.typeId() == QMetaType::QString)
        return QStyledItemDelegate::displayText(FormStyle::oneLine(value.toString()), locale);
    return QStyledItemDelegate::displayText(value, locale);
}

void showRowsOnOneLine(QAbstractItemView* list)
{
    list->setItemDelegate(new OneLineRows(list));
}

void setUpList(QTreeWidget* list, const QStringList& headers)
{
    showRowsOnOneLine(list);
    list->setColumnCount(int(headers.size()));
    list->setHeaderLabels(headers);
    list->setRootIsDecorated(false);
    list->setItemsExpandable(false);
    list->setUniformRowHeights(true);
    list->setSortingEnabled(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QHeaderView* header = list->header();
    header->setSectionsMovable(false);
    header->setSectionsClickable(false);
    header->setSortIndicatorShown(false);
    header->setStretchLastSection(false);
}

void setColumnWidths(QTreeWidget* list, const QList<int>& widths)
{
    QHeaderView* header = list->header();
    for (int c = 0; c < widths.size(); ++c) {
        if (widths.at(c) > 0) {
            header->setSectionResizeMode(c, QHeaderView::Fixed);
            header->resizeSection(c, widths.at(c));
        } else {
            header->setSectionResizeMode(c, QHeaderView::Stretch);
        }
    }
}

} // namespace FormParts
