#pragma once
// Places child widgets as designed for a form of fixed size and keeps each
// anchored side at its designed distance from that edge when the form grows
// or shrinks. A side that is not anchored keeps the designed width or height.

#include <QList>
#include <QRect>
#include <QSize>

class QWidget;

class Anchors {
public:
    enum Side { Left = 1, Top = 2, Right = 4, Bottom = 8, All = 15 };

    explicit Anchors(QSize designSize) : m_design(designSize) {}
    void setForm(QWidget* form) { m_form = form; }
    void add(QWidget* widget, QRect designed, int sides);
    // Changes a widget's designed height as if the form had been drawn so:
    // what lies below the widget moves with its bottom edge, what reaches
    // across that edge (a box around it) grows or shrinks with it, and so
    // does the form's designed height.
    void setDesignedHeight(QWidget* widget, int height);
    // Lays the widgets out for the form's current size.
    void apply(QSize size) const;

private:
    void place(QWidget* widget, const QRect& r) const;

    struct Item {
        QWidget* widget;
        QRect designed;
        int sides;
    };
    QSize m_design;
    QWidget* m_form = nullptr;
    QList<Item> m_items;
};
