#pragma once
// The Foolscap summary page: what the panel's controls show at the moment
// of printing, filled into the page template. It reads neither the database
// nor the state object.

#include <QDateTime>
#include <QString>

class ctFoolscap;

namespace FoolscapPage {

// The page template (templates/foolscap.html): 96 lines joined by line
// feeds; line 56 ends with one blank after "<hr>".
const QString& Template();
// The page for the panel as it shows now, dated with the given moment.
QString Build(const ctFoolscap& fc, const QDateTime& now);
// "@version": the date in the abbreviated form of the default locale, ", "
// and the short time (hours and minutes).
QString VersionText(const QDateTime& now);

} // namespace FoolscapPage
