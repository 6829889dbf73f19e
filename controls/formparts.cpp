#include "formparts.h"

#include "formstyle.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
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

void boldGroupCaptions(QWidget* w, const QString& more)
{
    w->setStyleSheet(QStringLiteral("QGroupBox { font-weight: bold; }"
                                    "QGroupBox * { font-weight: normal; }"
                                    "QGroupBox QGroupBox { font-weight: bold; }") +
                     more);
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
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colour);
    l->setPalette(p);
    if (!place.isNull())
        l->setGeometry(place);
    return l;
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
    auto* p = new QComboBox(parent);
    p->setObjectName(name);
    if (!place.isNull())
        p->setGeometry(place);
    return p;
}

QLineEdit* field(QWidget* parent, const QString& name, const QString& hint, const QRect& place)
{
    auto* f = new QLineEdit(parent);
    f->setObjectName(name);
    f->setPlaceholderText(hint);
    FormStyle::unlimitLength(f);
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

void setUpList(QTreeWidget* list, const QStringList& headers)
{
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
