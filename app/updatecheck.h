#pragma once
#include <QByteArray>
#include <QDate>
#include <QString>

class QObject;

// The update check of the start window: asks the maker's web server for the
// release date of the newest version for this platform and, when it is later
// than this program's, offers the download page. Every failure is silent.
namespace UpdateCheck {

// The maker's host from the build settings.
QString makerHost();
QString versionFileUrl(const QString& host = makerHost());
QString downloadPageUrl(const QString& host = makerHost());

// The release date a version file gives for a platform: the last line that
// names the platform (any letter case), else line 0; its field 1 read as
// YYYY-MM-DD. Invalid when that line has no such field.
QDate releaseDateFor(const QString& versionFile, const QString& platform);

// The text of the confirmation, the dates in the locale's abbreviated form.
QString confirmationText(const QDate& versionDate, const QDate& releaseDate);

// The whole check, through the modal seam: one transfer, then at most one
// confirmation and at most one opened page. The transfer does not hold up
// the event loop; what follows it runs when its answer is back, unless
// `context` (the start window) has gone by then.
void run(const QString& host = makerHost(), QObject* context = nullptr);

} // namespace UpdateCheck
