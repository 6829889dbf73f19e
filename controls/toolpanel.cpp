/*
 * Gives every tool panel its shared behaviour: help keys, the project chooser and the lock it
 * drives, default buttons, and the header. Help keys ride on widgets as dynamic properties or in
 * per-tab lists. The panel's event filter turns pointer entries into setFld or a direct GetHelp.
 * The chooser's signal and the global replaced signal both lead to chooserChanged, which records
 * the id, reloads and relocks. Return reaches default buttons through scoped shortcuts.
 */
#include "toolpanel.h"

#include "ctchooseidea.h"
#include "formparts.h"
#include "formstyle.h"
#include "globals.h"
#include "myfunctions.h"
#include "pictures.h"
#include "vellumory.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTabWidget>

namespace {

// Dynamic property names: entering a widget with the first one sets fld, while the second only
// raises GetHelp.
const char* const kHelpKey = "vlmHelpKey";
const char* const kRaisedKey = "vlmRaisedHelpKey";

// The tile picture fitted anew for the box and the screen's pixel ratio.
class ToolIcon : public QWidget {
public:
    using QWidget::QWidget;

    void setPicture(const QString& picture)
    {
        m_name = picture;
        // Dropping the cached image makes the next paint load and fit the new tile.
        m_picture = QImage();
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const qreal ratio = devicePixelRatioF();
        const QSize box = size() * ratio;
        // Refitted only when the image is missing or the box in device pixels changed: a 100 by
        // 100 widget at ratio 2 needs a 200 by 200 image.
        if (m_picture.isNull() || m_box != box) {
            const QImage tile = Pictures::image(m_name);
            // Without the global helper, the tile is scaled here and keeps its aspect ratio.
            m_picture = Globals::mf ? Globals::mf->ImgScale(tile, box.width(), box.height())
                                    : tile.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            m_box = box;
        }
        if (m_picture.isNull())
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(rect(), m_picture);
    }

private:
    QString m_name;
    QImage m_picture;
    QSize m_box;
};

// A panel's Return shortcut also matches while an open drop-down list of the
// panel has the focus, because shortcut contexts reach through popups: the
// list would pick its row and the default button would be pressed as well.
// Claiming the key for every popup leaves it to the popup (a list picks the
// row and closes, a menu runs its item) and keeps the shortcut out.
class PopupsKeepReturn : public QObject {
public:
    using QObject::QObject;

    static void install()
    {
        // One filter serves the whole application, however many default buttons are set. The
        // guarded pointer becomes null if the filter is destroyed, so a later call installs a new
        // one.
        static QPointer<PopupsKeepReturn> filter;
        if (!filter && qApp) {
            filter = new PopupsKeepReturn(qApp);
            qApp->installEventFilter(filter);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ShortcutOverride) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const auto* w = qobject_cast<QWidget*>(watched);
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && w &&
                w->window()->windowType() == Qt::Popup)
                // Accepted but passed on: the popup's own handling still runs.
                event->accept();
        }
        return false;
    }
};

} // namespace

ToolPanel::ToolPanel(const QString& name, QWidget* parent) : vlmContainer(parent)
{
    setObjectName(name);
    connect(Globals::events(), &GlobalsEvents::rowVanished, this, &ToolPanel::RowVanished);
    // The chooser reports every new current project; when none is current
    // any more, the panel lets go of the one it showed.
    connect(Globals::events(), &GlobalsEvents::vlmReplaced, this, [this] {
        // Reacts only for a panel with a chooser that showed a project, and only when no project
        // is current any more.
        if (m_chooser && m_projectId != 0 && !(Globals::vlm && Globals::vlm->CurrentProjectID))
            chooserChanged();
    });
}

ToolPanel::~ToolPanel()
{
    // The tab panels go after this part of the panel: their page changes
    // while they are taken down must not reach it.
    for (const QMetaObject::Connection& c : std::as_const(m_tabConnections))
        disconnect(c);
}

void ToolPanel::setFld(const QString& key)
{
    mfld = key;
    emit GetHelp(key);
}

QStringList ToolPanel::HelpKeys() const
{
    QStringList keys = m_declared;
    for (const QStringList& l : m_tabKeys)
        keys << l;
    // Empty keys, such as an unnamed group box's, are dropped. Keys declared more than once appear
    // once, in sorted order.
    keys.removeAll(QString());
    keys.removeDuplicates();
    keys.sort();
    return keys;
}

void ToolPanel::helpOn(QWidget* widget, const QString& key)
{
    // The key travels with the widget, so nothing here outlives it.
    widget->setProperty(kHelpKey, key);
    m_declared << key;
    widget->installEventFilter(this);
}

void ToolPanel::helpOn(QGroupBox* box)
{
    helpOn(box, box->objectName());
}

void ToolPanel::raiseHelpOn(QWidget* widget, const QString& key)
{
    widget->setProperty(kRaisedKey, key);
    m_declared << key;
    widget->installEventFilter(this);
}

void ToolPanel::helpOnTabs(QTabWidget* tabs, const QStringList& keys)
{
    m_tabKeys.insert(tabs, keys);
    tabs->installEventFilter(this);
    // The connection is kept so that the destructor can cut it before the tab widgets, which are
    // destroyed later, report page changes.
    m_tabConnections << connect(tabs, &QTabWidget::currentChanged, this, [this, tabs](int page) {
        const QStringList& k = m_tabKeys.value(tabs);
        // The page is -1 when the tab panel has no pages, and pages beyond the key list raise
        // nothing.
        if (page >= 0 && page < k.size())
            setFld(k[page]);
    });
}

void ToolPanel::declareHelpKeys(const QStringList& keys)
{
    m_declared << keys;
}

void setReturnButton(QWidget* scope, QAbstractButton* button)
{
    PopupsKeepReturn::install();
    for (const int key : {int(Qt::Key_Return), int(Qt::Key_Enter)}) {
        auto* shortcut = new QShortcut(QKeySequence(key), scope);
        // The shortcut fires only while the focus is in scope or one of its children, so several
        // scoped default buttons don't collide.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        QObject::connect(shortcut, &QShortcut::activated, button, [button] {
            if (button->isEnabled())
                button->click();
        });
    }
}

void ToolPanel::setDefaultButton(QAbstractButton* button, QWidget* scope)
{
    setReturnButton(scope ? scope : this, button);
}

ctChooseIdea* ToolPanel::addHeader(const Header& header, Anchors* anchors)
{
    // Placement goes through the anchors when they are given, so the parts follow resizes;
    // otherwise each part gets a fixed geometry.
    const auto place = [anchors](QWidget* w, const QRect& r, int sides) {
        if (anchors)
            anchors->add(w, r, sides);
        else
            w->setGeometry(r);
    };
    constexpr int topLeft = Anchors::Left | Anchors::Top;

    auto* icon = new ToolIcon(this);
    icon->setObjectName(QStringLiteral("cnvIcon"));
    m_icon = icon;
    place(icon, QRect(0, 0, 100, 100), topLeft);

    QLabel* title = FormParts::label(this, QLatin1String(header.titleName), header.title);
    title->setFont(FormStyle::font(title->font(), 24, true));
    place(title, header.titlePlace, topLeft);

    QLabel* subtitle = FormParts::label(this, QLatin1String(header.subtitleName), header.subtitle, {}, Qt::black, true);
    subtitle->setFont(FormStyle::font(subtitle->font(), 16));
    place(subtitle, header.subtitlePlace, topLeft);

    // A null chooser place means the header has no chooser, and the caller gets nullptr.
    if (header.chooserPlace.isNull())
        return nullptr;
    ctChooseIdea* chooser = addChooser(header.chooserPlace);
    place(chooser, header.chooserPlace, header.chooserSides);
    return chooser;
}

void ToolPanel::setToolIcon(const QString& picture)
{
    // The cast holds because m_icon is only set to a ToolIcon. Before addHeader, the pointer is
    // null and nothing happens.
    if (auto* icon = static_cast<ToolIcon*>(m_icon.data()))
        icon->setPicture(picture);
}

ctChooseIdea* ToolPanel::addChooser(const QRect& geometry)
{
    m_chooser = new ctChooseIdea(this);
    m_chooser->setGeometry(geometry);
    connect(m_chooser, &ctChooseIdea::SelectionChanged, this, &ToolPanel::chooserChanged);
    return m_chooser;
}

void ToolPanel::openChooser()
{
    if (m_chooser)
        m_chooser->popIdea_Opening();
}

void ToolPanel::chooserChanged()
{
    // The id is read from the global store each time the chooser reports, and is 0 when there is
    // no store.
    m_projectId = Globals::vlm ? Globals::vlm->CurrentProjectID : 0;
    ProjectChanged();
    updateLock();
}

void ToolPanel::ProjectChanged()
{
    DisplayVLMData();
}

void ToolPanel::lockWithoutProject(const QList<QWidget*>& controls)
{
    for (QWidget* w : controls)
        m_locked << w;
    updateLock();
}

void ToolPanel::updateLock()
{
    const bool on = m_projectId > 0;
    for (const QPointer<QWidget>& w : std::as_const(m_locked)) {
        if (!w)
            continue;
        // Text fields are made read-only instead of disabled, so their text can still be selected
        // and copied; other controls are disabled.
        if (auto* line = qobject_cast<QLineEdit*>(w))
            line->setReadOnly(!on);
        else if (auto* area = qobject_cast<QPlainTextEdit*>(w))
            area->setReadOnly(!on);
        else
            w->setEnabled(on);
    }
}

void ToolPanel::RowVanished(const QString&, qint64)
{
    DisplayVLMData();
}

void ToolPanel::keepReturn(QWidget* field)
{
    m_keepReturn << field;
    field->installEventFilter(this);
}

bool ToolPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Accepting the override skips the panel's Return shortcut, and the field then receives Return
    // as an ordinary key press. Returning true stops the event here.
    if (event->type() == QEvent::ShortcutOverride && m_keepReturn.contains(watched)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            event->accept();
            return true;
        }
    }
    // On entry, a registered tab panel wins, then a plain help key, then a raised one, so a widget
    // that carries both keys only sets fld.
    if (event->type() == QEvent::Enter) {
        if (auto* tabs = qobject_cast<QTabWidget*>(watched); tabs && m_tabKeys.contains(tabs)) {
            const QStringList& k = m_tabKeys.value(tabs);
            const int page = tabs->currentIndex();
            if (page >= 0 && page < k.size())
                setFld(k[page]);
        } else if (const QVariant key = watched->property(kHelpKey); key.isValid()) {
            setFld(key.toString());
        } else if (const QVariant raised = watched->property(kRaisedKey); raised.isValid()) {
            emit GetHelp(raised.toString());
        }
    }
    return vlmContainer::eventFilter(watched, event);
}
