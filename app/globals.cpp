#include "globals.h"

#include "wayout.h"

#include "buildsettings.h"
#include "database.h"
#include "formstyle.h"
#include "modal.h"
#include "myfunctions.h"
#include "vellumory.h"

#include <QCryptographicHash>

namespace Globals {

std::shared_ptr<MyFunctions> mf;
QString gStaging;
std::shared_ptr<Database> db;
std::shared_ptr<Database> dbs;
std::shared_ptr<Database> dbu;
std::shared_ptr<Vellumory> vlm;

Database* openDb()
{
    return db && db->isOpen() ? db.get() : nullptr;
}

GlobalsEvents* events()
{
    static GlobalsEvents e;
    return &e;
}

void ReplaceVlm(std::shared_ptr<Vellumory> state)
{
    if (state && vlm && state->CurrentProjectID == vlm->CurrentProjectID) {
        // Same project: what the writer chose below it stays chosen.
        if (state->CurrentSceneID == 0)
            state->CurrentSceneID = vlm->CurrentSceneID;
        if (state->CurrentTPPCId == 0)
            state->CurrentTPPCId = vlm->CurrentTPPCId;
        if (state->CurrentAvatarID == 0)
            state->CurrentAvatarID = vlm->CurrentAvatarID;
    }
    vlm = std::move(state);
    emit events()->vlmReplaced();
}

bool MayLeaveProject(WayOut::Answers& answers)
{
    // Every window is asked first; a Discard waits for the switch, which
    // happens only when no window keeps the project.
    emit events()->leavingProject(&answers);
    return !answers.cancelled();
}

void ReloadVlm()
{
    ReplaceVlm(std::make_shared<Vellumory>());
}

namespace {
template <typename T> void changeField(T ProjectState::*field, const T& value)
{
    if (!vlm)
        return;
    vlm.get()->*field = value;
    emit events()->vlmChanged(field);
}
} // namespace

void ChangeVlm(qint64 ProjectState::*field, qint64 value)
{
    changeField(field, value);
}

void ChangeVlm(QString ProjectState::*field, const QString& value)
{
    changeField(field, value);
}

void IdeasChanged()
{
    emit events()->ideasChanged();
}

void SetCurrentScene(qint64 id)
{
    ChangeVlm(&ProjectState::CurrentSceneID, id);
}

void SetCurrentTPPC(qint64 id)
{
    ChangeVlm(&ProjectState::CurrentTPPCId, id);
}

void SetCurrentAvatar(qint64 id)
{
    ChangeVlm(&ProjectState::CurrentAvatarID, id);
}

void MsgBox(const QString& message, const QString& explanation, const QStringList& paths)
{
    MessageDialogSpec spec;
    spec.message = message;
    spec.explanation = explanation;
    spec.paths = paths;
    modal().messageDialog(spec);
}

bool Alert(const QString& message, const QString& explanation, const QString& actionCaption)
{
    MessageDialogSpec spec;
    spec.message = message;
    spec.explanation = explanation;
    spec.actionCaption = actionCaption;
    spec.cancelVisible = true;
    // Every question asked here guards a step that destroys or overwrites
    // (or, for the update check, leaves the program): Return answers Cancel.
    spec.cancelIsDefault = true;
    return modal().messageDialog(spec) == DialogButton::Action;
}

void PlainBox(const QString& text)
{
    modal().plainBox(text);
}

void ShowQueryError(const QString& engineMessage)
{
    PlainBox(QStringLiteral("Error: ") + engineMessage);
}

void ShowDBError(const QString& engineMessage)
{
    PlainBox(QStringLiteral("DB Error: ") + engineMessage);
}

namespace {
// "DB Error: " in the plain box's look, with the note below the message, in
// a box that takes no keys.
QWidget* showDbErrorNotice(const QString& engineMessage, const QString& note)
{
    MessageDialogSpec spec;
    spec.caution = false;
    spec.message = QStringLiteral("DB Error: ") + engineMessage;
    spec.explanation = note;
    return modal().messageNotice(spec);
}
} // namespace

QWidget* ShowUnstoredError(const QString& engineMessage, const QString& keptNote)
{
    return showDbErrorNotice(engineMessage, Database::isDiskFull(engineMessage) ? keptNote : QString());
}

namespace {
const FailedStepNote*& activeStepNote()
{
    static const FailedStepNote* note = nullptr;
    return note;
}
} // namespace

FailedStepNote::FailedStepNote(std::function<QString()> became, const QString& onFullDisk)
    : m_became(std::move(became)), m_onFullDisk(onFullDisk)
{
    if (!activeStepNote())
        activeStepNote() = this;
}

FailedStepNote::~FailedStepNote()
{
    if (activeStepNote() == this)
        activeStepNote() = nullptr;
}

QString FailedStepNote::explanation(bool diskFull) const
{
    const QString became = m_became();
    return diskFull && !m_onFullDisk.isEmpty() ? became + QLatin1Char(' ') + m_onFullDisk : became;
}

QWidget* ShowFailedStep(const QString& engineMessage, const QString& keptNote)
{
    const FailedStepNote* note = activeStepNote();
    if (!note)
        return ShowUnstoredError(engineMessage, keptNote);
    return showDbErrorNotice(engineMessage, note->explanation(Database::isDiskFull(engineMessage)));
}

QString CurrentProjectStays()
{
    const qint64 id = vlm ? vlm->CurrentProjectID : 0;
    if (id <= 0)
        return QStringLiteral("There is still no current project");
    // Read, not written: a full disk still lets it be read.
    const QueryResult r = openDb() ? db->select(QStringLiteral("SELECT title FROM Idea WHERE id=?"), {id})
                                   : QueryResult{false, {}, {}, {}};
    if (!r.ok || r.isEmpty())
        return QStringLiteral("The current project stays as it was");
    return QStringLiteral("The current project stays '") + FormStyle::oneLine(r.text(0, QStringLiteral("title"))) +
           QLatin1Char('\'');
}

QByteArray DatabaseKey()
{
    const MyFunctions f;
    const QByteArray plain = f.DecryptF(QStringLiteral(VLM_DB_KEY_SCRAMBLED)).toUtf8();
    // The key ships inside the program, so key stretching would add no secrecy
    // and only cost time at every open: the cipher gets a raw 256-bit key made
    // from the plain key, which skips SQLCipher's PBKDF2 rounds.
    const QByteArray raw = QCryptographicHash::hash(plain, QCryptographicHash::Sha256).toHex();
    return QByteArrayLiteral("x'") + raw + QByteArrayLiteral("'");
}

} // namespace Globals
