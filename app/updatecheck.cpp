/*
 * Builds the maker's two web addresses, reads a release date out of the version file, and runs the
 * check itself. run starts one transfer through modal() and hands its answer to finish, which
 * compares the file's date for this platform with the program's own version date and, only when
 * the file's is later, shows a confirmation that may open the download page. The Vellumory object
 * is captured when run is called, so the answer is judged against that object even if Globals::vlm
 * is replaced before it arrives.
 */
#include "updatecheck.h"

#include "buildsettings.h"
#include "globals.h"
#include "modal.h"
#include "myfunctions.h"
#include "vellumory.h"

#include <QLocale>
#include <QRegularExpression>
#include <QUrl>

namespace UpdateCheck {
namespace {
const QString kDateForm = QStringLiteral("yyyy-MM-dd");
}

QString makerHost()
{
    return QStringLiteral(VLM_MAKER_HOST);
}

QString versionFileUrl(const QString& host)
{
    return QStringLiteral("https://") + host + QStringLiteral("/vellumory/version.php");
}

QString downloadPageUrl(const QString& host)
{
    return QStringLiteral("https://") + host + QStringLiteral("/vellumory/index.php");
}

QDate releaseDateFor(const QString& versionFile, const QString& platform)
{
    static const QRegularExpression br(QStringLiteral("<br>"), QRegularExpression::CaseInsensitiveOption);
    QString text = versionFile;
    // A "<br>" in any letter case becomes a line break, so a version file written as HTML splits
    // into lines like a plain one.
    text.replace(br, QStringLiteral("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    // A server may end its lines with CR LF; the CR is no part of a field.
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);

    QStringList fields;
    bool matched = false;
    // Each matching line overwrites the fields, so the last line naming the platform wins; the
    // match is a substring test, not a whole-field one.
    for (const QString& line : lines) {
        if (line.contains(platform, Qt::CaseInsensitive)) {
            fields = line.split(QLatin1Char('|'));
            matched = true;
        }
    }
    if (!matched)
        fields = lines.value(0).split(QLatin1Char('|'));
    // A line with no '|' gives a single field, which reads as no date.
    if (fields.size() < 2)
        return {};
    // Blanks around the field are dropped; any other text that is not yyyy-MM-dd gives an invalid
    // QDate, which finish takes as no update.
    return QDate::fromString(fields[1].trimmed(), kDateForm);
}

QString confirmationText(const QDate& versionDate, const QDate& releaseDate)
{
    const QLocale locale;
    return QStringLiteral("You are using the version from ") + MyFunctions::AbbreviatedDate(versionDate, locale) +
           QStringLiteral(". The new version is from ") + MyFunctions::AbbreviatedDate(releaseDate, locale) +
           QStringLiteral(". You can visit the website and download the new version.") + QStringLiteral("\n\n") +
           QStringLiteral("PLEASE EXPORT YOUR IDEAS BEFORE UPDATING!");
}

namespace {
// What follows the transfer: at most one confirmation and one opened page.
void finish(const QString& host, const std::shared_ptr<Vellumory>& vlm, const HttpResponse& response)
{
    // A failed transfer or any answer but a plain 200 is no version file.
    if (!response.ok || response.status != 200)
        return;

    const QDate release = releaseDateFor(QString::fromUtf8(response.body), vlm->VersionSystem);
    if (!release.isValid())
        return;
    const MyFunctions fallback;
    // With Globals::mf null, a default-built MyFunctions does the date transform.
    const MyFunctions& mf = Globals::mf ? *Globals::mf : fallback;
    const QDate version = QDate::fromString(mf.TransformDate(vlm->VersionDate), kDateForm);
    // Equal dates offer nothing, and an unreadable version date stops the check too.
    if (!version.isValid() || release <= version)
        return;

    // The page opens only when Alert returns true.
    if (Globals::Alert(QStringLiteral("Update avialable"), confirmationText(version, release),
                       QStringLiteral("Visit website")))
        modal().openUrl(QUrl(downloadPageUrl(host)));
}
} // namespace

void run(const QString& host, QObject* context)
{
    const std::shared_ptr<Vellumory> vlm = Globals::vlm;
    // Without a current Vellumory there is no platform or version to compare, so no transfer
    // starts.
    if (!vlm)
        return;
    modal().httpGetAsync(versionFileUrl(host), context,
                         [host, vlm](const HttpResponse& response) { finish(host, vlm, response); });
}

} // namespace UpdateCheck
