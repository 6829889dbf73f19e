// Every caption of every tool window shows whole at the window's own size, on
// every tab page: each group's title, one-line label, check box, radio button
// and button text. A caption is measured as it is drawn: the widget paints
// itself into a device that keeps the place, width and font of each text it
// draws, so a title the style draws bold is measured bold, from where the
// style puts it. That text must lie within the room the style gives it,
// inside what the widget's parents leave in view.

#include "fixtures.h"
#include "onelinelabel.h"
#include "registertools.h"
#include "registry.h"
#include "toolfixture.h"
#include "toolwindow.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOption>
#include <QTabWidget>
#include <QtTest>

#include <cmath>
#include <optional>

namespace {

// The widget's style option as the widget fills it in for its style.
template <typename W, typename O> O styleOption(const W* w)
{
    struct Open : W {
        using W::initStyleOption;
    };
    O option;
    (w->*&Open::initStyleOption)(&option);
    return option;
}

// The columns of the widget its parents leave in view, in its own
// coordinates. Only the sides count: a page taller than its window scrolls
// to what lies below.
QRect inView(const QWidget* w)
{
    QRect r = w->rect();
    for (const QWidget* p = w; !p->isWindow() && p->parentWidget(); p = p->parentWidget()) {
        const QWidget* parent = p->parentWidget();
        const int left = w->mapFrom(parent, QPoint(0, 0)).x();
        r.setLeft(qMax(r.left(), left));
        r.setRight(qMin(r.right(), left + parent->width() - 1));
    }
    return r;
}

// A caption as shown: "&x" shows "x", "&&" shows "&".
QString withoutMnemonic(const QString& text)
{
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        shown += text.at(i);
    }
    return shown;
}

// The caption a widget shows and the room its style draws it in.
struct Caption {
    QString shown;
    QRect room;
};

std::optional<Caption> captionOf(QWidget* w)
{
    QStyle* style = w->style();
    if (auto* group = qobject_cast<QGroupBox*>(w)) {
        if (group->title().isEmpty())
            return std::nullopt;
        const auto option = styleOption<QGroupBox, QStyleOptionGroupBox>(group);
        return Caption{withoutMnemonic(group->title()),
                       style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, group)};
    }
    if (auto* label = qobject_cast<QLabel*>(w)) {
        // Left out: those that end a long text with "…" on purpose, and
        // those that wrap.
        if (label->text().isEmpty() || label->wordWrap() || qobject_cast<OneLineLabel*>(label))
            return std::nullopt;
        // The indent is where the text starts, inside the room.
        const int margin = label->margin();
        return Caption{label->buddy() ? withoutMnemonic(label->text()) : label->text(),
                       label->contentsRect().adjusted(margin, margin, -margin, -margin)};
    }
    if (auto* box = qobject_cast<QCheckBox*>(w)) {
        if (box->text().isEmpty())
            return std::nullopt;
        const auto option = styleOption<QCheckBox, QStyleOptionButton>(box);
        return Caption{withoutMnemonic(box->text()), style->subElementRect(QStyle::SE_CheckBoxContents, &option, box)};
    }
    if (auto* radio = qobject_cast<QRadioButton*>(w)) {
        if (radio->text().isEmpty())
            return std::nullopt;
        const auto option = styleOption<QRadioButton, QStyleOptionButton>(radio);
        return Caption{withoutMnemonic(radio->text()),
                       style->subElementRect(QStyle::SE_RadioButtonContents, &option, radio)};
    }
    if (auto* button = qobject_cast<QPushButton*>(w)) {
        if (button->text().isEmpty())
            return std::nullopt;
        // The style sizes a button with a margin around its text, which
        // keeps the text off the button's edge.
        const auto option = styleOption<QPushButton, QStyleOptionButton>(button);
        const int margin = style->pixelMetric(QStyle::PM_ButtonMargin, &option, button);
        return Caption{withoutMnemonic(button->text()),
                       style->subElementRect(QStyle::SE_PushButtonContents, &option, button)
                           .adjusted(margin / 2, 0, -(margin - margin / 2), 0)};
    }
    return std::nullopt;
}

// The tab panel that shows the page, if it is one.
QTabWidget* tabPanelOf(const QWidget* page)
{
    QWidget* stack = page->parentWidget();
    auto* tabs = qobject_cast<QTabWidget*>(stack ? stack->parentWidget() : nullptr);
    return tabs && tabs->indexOf(page) >= 0 ? tabs : nullptr;
}

// The tab pages that hold the widget, outermost first: "tab 'Build Up > Valence'".
QString tabsOf(const QWidget* w)
{
    QStringList pages;
    for (const QWidget* p = w; p && !p->isWindow(); p = p->parentWidget())
        if (const QTabWidget* tabs = tabPanelOf(p))
            pages.prepend(tabs->tabText(tabs->indexOf(p)));
    return pages.isEmpty() ? QStringLiteral("no tab")
                           : QStringLiteral("tab '%1'").arg(pages.join(QLatin1String(" > ")));
}

// A caption as it is drawn, against its room: columns in the widget's
// coordinates, the text's counted whole (a pixel begun is a pixel needed).
struct Measure {
    QString where; // the window, the tab, the widget and its caption
    QString drawn;
    QFont font;
    bool any = false;
    int left = 0;
    int right = 0;
    int roomLeft = 0;
    int roomRight = 0;
    bool asShown = false; // the whole caption is drawn, not a shortened one
};

std::optional<Measure> measure(QWidget* w)
{
    const std::optional<Caption> caption = captionOf(w);
    if (!caption)
        return std::nullopt;
    Measure m;
    m.where = QStringLiteral("%1, %2: %3 (%4) '%5'")
                  .arg(w->window()->objectName(), tabsOf(w), w->objectName(),
                       QString::fromLatin1(w->metaObject()->className()), caption->shown);
    const QRect room = caption->room & inView(w);
    m.roomLeft = room.left();
    m.roomRight = room.left() + room.width();
    QRectF at;
    for (const fx::DrawnText& d : fx::drawnTexts(w)) {
        m.drawn += d.text;
        at |= d.rect;
        m.font = d.font;
        m.any = true;
    }
    // A text laid out in floating point may end a hair past a whole pixel.
    m.left = int(std::floor(at.left() + 0.01));
    m.right = int(std::ceil(at.right() - 0.01));
    m.asShown = m.drawn == QString(caption->shown).remove(QLatin1Char('\n'));
    return m;
}

QString fontName(const QFont& f)
{
    return QStringLiteral("%1%2 %3pt")
        .arg(f.bold() ? QStringLiteral("bold ") : QString(), f.family())
        .arg(f.pointSizeF());
}

// What is cut of the widget's caption; empty when it shows whole or the
// widget has none.
QString cutOf(QWidget* w)
{
    const std::optional<Measure> m = measure(w);
    if (!m)
        return {};
    const int room = m->roomRight - m->roomLeft;
    if (!m->any)
        return m->where + QStringLiteral(" is not drawn at all; it has %1 px").arg(room);
    if (m->asShown && m->left >= m->roomLeft && m->right <= m->roomRight)
        return {};
    // The room from where the text starts, or all of it for a text that
    // starts before it (centred and wider).
    const int has = m->left >= m->roomLeft ? m->roomRight - m->left : room;
    QString fault = m->where + QStringLiteral(" needs %1 px and has %2 px (%3, from x %4 in the room %5..%6)")
                                   .arg(m->right - m->left)
                                   .arg(has)
                                   .arg(fontName(m->font))
                                   .arg(m->left)
                                   .arg(m->roomLeft)
                                   .arg(m->roomRight);
    if (!m->asShown)
        fault += QStringLiteral(", drawn as '%1'").arg(m->drawn);
    return fault;
}

// Lets the window lay out what a turned page shows.
void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// Turns the tab panels around the widget to the pages that hold it.
void reveal(QWidget* w)
{
    for (QWidget* p = w; p && !p->isWindow(); p = p->parentWidget())
        if (QTabWidget* tabs = tabPanelOf(p))
            tabs->setCurrentWidget(p);
}

// The cut captions of the window as it opened and on every page of every
// tab panel in it, nested ones too, each widget named once. The pages are
// turned as the writer turns them, their handlers included.
QStringList cutCaptions(QWidget* window)
{
    QMap<const QWidget*, QString> cuts;
    const auto check = [&] {
        settle();
        for (QWidget* w : window->findChildren<QWidget*>()) {
            if (cuts.contains(w) || !w->isVisible() || w->window() != window)
                continue;
            if (const QString cut = cutOf(w); !cut.isEmpty())
                cuts.insert(w, cut);
        }
    };
    check();
    QList<QPointer<QTabWidget>> panels;
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>())
        if (tabs->window() == window)
            panels << tabs;
    for (const QPointer<QTabWidget>& tabs : panels) {
        if (!tabs)
            continue;
        reveal(tabs);
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            check();
        }
    }
    return cuts.values();
}

QGroupBox* groupTitled(QWidget* window, const QString& title)
{
    for (QGroupBox* group : window->findChildren<QGroupBox*>())
        if (group->title() == title)
            return group;
    return nullptr;
}

} // namespace

class TestCaptions : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyCaptionShowsWhole_data();
    void everyCaptionShowsWhole();
    void titlesNearTheirEdge_data();
    void titlesNearTheirEdge();

private:
    TestEnv env;
};

void TestCaptions::initTestCase()
{
    registerAllTools();
    QVERIFY(env.start());
    fx::makeCurrent(fx::insertIdea(QStringLiteral("A story")));
}

void TestCaptions::everyCaptionShowsWhole_data()
{
    QTest::addColumn<QString>("key");
    QVERIFY(!Registry::tools().isEmpty());
    for (const ToolEntry& tool : Registry::tools())
        QTest::newRow(qPrintable(tool.key)) << tool.key;
}

void TestCaptions::everyCaptionShowsWhole()
{
    QFETCH(QString, key);
    ToolWindowFixture windows;
    ToolWindow* window = windows.open(key);
    QVERIFY(window);
    // A page turned before a record is chosen warns that nothing typed there
    // will be stored; the warning is answered as it comes.
    env.modal.allowAnyBoxes(true);
    const QStringList cuts = cutCaptions(window);
    env.modal.allowAnyBoxes(false);
    QVERIFY2(cuts.isEmpty(), qPrintable(QLatin1Char('\n') + cuts.join(QLatin1Char('\n'))));
}

// The titles that come closest to their group's right edge: whole as the
// window shows them, whole in a group narrowed to the last pixel they need,
// and cut, named with both widths, in a group one pixel narrower.
void TestCaptions::titlesNearTheirEdge_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("tab");
    QTest::newRow("internal source") << QStringLiteral("Internal Source: Viewing angle when interacting")
                                     << QStringLiteral("tab 'Build Up > Valence'");
    QTest::newRow("external source") << QStringLiteral("External Source: Goal of interacting with others")
                                     << QStringLiteral("tab 'Build Up > Valence'");
    QTest::newRow("reaction time") << QStringLiteral("Reaction time: How fast does the avatar react?")
                                   << QStringLiteral("tab 'Break Down'");
    QTest::newRow("dwell time") << QStringLiteral("Dwell time: How long will the avatar stay in the mode?")
                                << QStringLiteral("tab 'Break Down'");
}

void TestCaptions::titlesNearTheirEdge()
{
    QFETCH(QString, title);
    QFETCH(QString, tab);
    ToolWindowFixture windows;
    ToolWindow* window = windows.open(QStringLiteral("wAvatarDevelopment"));
    QVERIFY(window);
    QGroupBox* group = groupTitled(window, title);
    QVERIFY(group);
    env.modal.allowAnyBoxes(true);
    reveal(group);
    env.modal.allowAnyBoxes(false);
    settle();
    QVERIFY(group->isVisible());
    QCOMPARE(cutOf(group), QString());

    const std::optional<Measure> m = measure(group);
    QVERIFY(m && m->any && m->asShown);
    // Drawn bold, as the forms draw every group's title.
    QVERIFY(m->font.bold());
    const int need = m->right - m->left;
    const int width = group->width();
    group->resize(width - (m->roomRight - m->right), group->height());
    QCOMPARE(cutOf(group), QString());
    group->resize(group->width() - 1, group->height());
    const QString cut = cutOf(group);
    group->resize(width, group->height());
    const QString named = QStringLiteral("wAvatarDevelopment, %1: %2 (QGroupBox) '%3' needs %4 px and has %5 px")
                              .arg(tab, group->objectName(), title)
                              .arg(need)
                              .arg(need - 1);
    QVERIFY2(cut.startsWith(named), qPrintable(cut));
}

QTEST_MAIN(TestCaptions)
#include "test_captions.moc"
