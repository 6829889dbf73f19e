/*
 * Shows the avatars of one project in a four-column list and reports which one is selected.
 * ShowAvatars refills the list with its signals blocked, puts the requested row back, then calls
 * the selection handler itself, so each reload raises AvatarSelected exactly once. The writer's
 * clicks reach the same handler through itemSelectionChanged. Clear and selectQuietly change the
 * list without raising anything. Each row keeps the avatar's id in Qt::UserRole of column 0, which
 * selectedId reads back as 0 when no row is selected.
 */
#include "ctavatarlist.h"

#include "database.h"
#include "formparts.h"
#include "globals.h"
#include "toolrecords.h"

#include <QGroupBox>
#include <QSignalBlocker>
#include <QTreeWidget>

ctAvatarList::ctAvatarList(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ctAvatarList"));
    resize(764, 150);
    GroupBox1 = new QGroupBox(QStringLiteral("Avatars"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    FormParts::boldGroupCaptions(GroupBox1);
    lbAvatar = new QTreeWidget(GroupBox1);
    lbAvatar->setObjectName(QStringLiteral("lbAvatar"));
    FormParts::setUpList(
        lbAvatar, {QStringLiteral("Name"), QStringLiteral("Sex"), QStringLiteral("Role"), QStringLiteral("Want")});
    // The want takes what the others leave.
    FormParts::setColumnWidths(lbAvatar, {150, 60, 100, 0});
    // The scroll bar shows only when the rows need it; no row is dragged.
    lbAvatar->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    lbAvatar->setDragEnabled(false);
    // Only changes made with the list's signals open arrive here; the blocked refills below call
    // the handler themselves.
    connect(lbAvatar, &QTreeWidget::itemSelectionChanged, this, &ctAvatarList::lbAvatar_SelectionChanged);
}

void ctAvatarList::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The list follows the height the panel gives (121 there, 150 designed).
    GroupBox1->setGeometry(0, 0, width(), height());
    // A 20-pixel margin on each side and 33 from the top keep the list inside the group box frame;
    // qMax holds it at 20 tall once the panel is under 66 high, and at 121 high the list is 75
    // tall.
    lbAvatar->setGeometry(20, 33, width() - 40, qMax(20, height() - 46));
}

qint64 ctAvatarList::selectedId() const
{
    return ToolRecords::selectedTag(lbAvatar);
}

void ctAvatarList::Clear()
{
    // Blocked, so emptying the list announces no avatar; the caller decides what follows.
    const QSignalBlocker quiet(lbAvatar);
    lbAvatar->clear();
}

void ctAvatarList::selectQuietly(qint64 id)
{
    ToolRecords::selectQuietly(lbAvatar, id);
}

void ctAvatarList::ShowAvatars(qint64 project, qint64 select)
{
    QTreeWidgetItem* reselect = nullptr;
    {
        const QSignalBlocker quiet(lbAvatar);
        lbAvatar->clear();
        // Outer joins: an avatar whose role or sex has no reference row (an
        // imported idea) is still listed, with an empty caption.
        const QueryResult r = Globals::db->select(
            QStringLiteral("SELECT Avatar.*, AvatarRole.caption AS Role, AvatarSex.caption AS Sex FROM Avatar "
                           "LEFT JOIN AvatarRole ON AvatarRole.id = Avatar.AvatarRole_id "
                           "LEFT JOIN AvatarSex ON AvatarSex.id = Avatar.AvatarSex_id "
                           "WHERE ( Avatar.Idea_id = ? ) ORDER BY Avatar.AvatarRole_id, Avatar.id"),
            {project});
        // The error is shown without returning, so the handler at the end still runs.
        if (!r.ok)
            Globals::ShowQueryError(r.error);
        for (int i = 0; i < r.size(); ++i) {
            auto* item = new QTreeWidgetItem(
                lbAvatar, {r.text(i, QStringLiteral("AvatarName")), r.text(i, QStringLiteral("Sex")),
                           r.text(i, QStringLiteral("Role")), r.text(i, QStringLiteral("AvatarWant"))});
            const qint64 id = r.integer(i, QStringLiteral("id"));
            item->setData(0, Qt::UserRole, id);
            // A select of 0 means no row is wanted, even if some id read as 0.
            if (id == select && select != 0)
                reselect = item;
        }
        // Both the current item and the selection are set, still inside the blocker, so neither
        // raises the signal.
        if (reselect) {
            lbAvatar->setCurrentItem(reselect);
            reselect->setSelected(true);
        }
    }
    // Runs after the blocker has gone out of scope: one AvatarSelected with the reselected id. For
    // example, a select of 7 that is not among the rows gives AvatarSelected(0).
    lbAvatar_SelectionChanged();
}

void ctAvatarList::lbAvatar_SelectionChanged()
{
    const qint64 id = selectedId();
    // The current avatar is updated before AvatarSelected goes out.
    Globals::SetCurrentAvatar(id);
    emit AvatarSelected(id);
}
