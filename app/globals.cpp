#include "globals.h"

#include "buildsettings.h"
#include "database.h"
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

GlobalsEvents* events()
{
    static GlobalsEvents e;
    return &e;
}

void ReplaceVlm(std::shared_ptr<Vellumory> state)
{
    vlm = std::move(state);
    emit events()->vlmReplaced();
}

void MsgBox(const QString& message, const QString& explanation)
{
    MessageDialogSpec spec;
    spec.message = message;
    spec.explanation = explanation;
    modal().messageDialog(spec);
}

bool Alert(const QString& message, const QString& explanation, const QString& actionCaption)
{
    MessageDialogSpec spec;
    spec.message = message;
    spec.explanation = explanation;
    spec.actionCaption = actionCaption;
    spec.cancelVisible = true;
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
