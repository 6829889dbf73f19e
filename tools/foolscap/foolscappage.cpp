/*
 * Fills the Foolscap page template from what the panel's controls show now: the idea and its
 * what-if text, both content genres, point of view, want, need and the grid of cells. Build reads
 * only the widgets of the ctFoolscap it is given and the moment passed in, so a print shows
 * unsaved edits too.
 */
#include "foolscappage.h"

#include "ctchooseidea.h"
#include "ctfoolscap.h"
#include "formparts.h"
#include "myfunctions.h"
#include "pages.h"
#include "vlmpopup.h"
#include "vlmtextarea.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLocale>
#include <QPlainTextEdit>
#include <QRegularExpression>

namespace FoolscapPage {

const QString& Template()
{
    return Pages::Template(QStringLiteral("foolscap"));
}

QString VersionText(const QDateTime& now)
{
    const QLocale locale;
    // Hours and minutes, whatever the locale's short form adds.
    QString time = locale.timeFormat(QLocale::ShortFormat);
    // Drops the seconds and their separator from the locale's format, e.g. "HH:mm:ss" becomes
    // "HH:mm", so the version shows hours and minutes.
    time.remove(QRegularExpression(QStringLiteral("[:.]ss?")));
    return MyFunctions::AbbreviatedDate(now.date(), locale) + QStringLiteral(", ") + locale.toString(now.time(), time);
}

QString Build(const ctFoolscap& fc, const QDateTime& now)
{
    Pages::PageBuilder page(Template());
    page.set(QStringLiteral("@idea"), FormParts::shownText(fc.ctChooseIdea1->popIdea));
    page.set(QStringLiteral("@version"), VersionText(now));
    page.setText(QStringLiteral("@whatif"), fc.ctChooseIdea1->taIdea->toPlainText());

    const QString globalMark = QStringLiteral(" (Global Genre)");
    QString globalName;
    QString external;
    // An index of -1 means no genre is chosen, and the placeholder stays empty.
    if (fc.popGenre[0]->currentIndex() >= 0) {
        external = fc.popGenre[0]->currentText();
        if (fc.cbGenreGlobal[0]->isChecked()) {
            globalName = QStringLiteral("External");
            external += globalMark;
        }
    }
    page.set(QStringLiteral("@GenreExternal"), external);
    QString internal;
    if (fc.popGenre[1]->currentIndex() >= 0) {
        // Escaped here because this text is set as markup, which can gain a line break below.
        internal = Pages::Escape(fc.popGenre[1]->currentText());
        if (fc.cbGenreGlobal[1]->isChecked()) {
            globalName = QStringLiteral("Internal");
            internal += globalMark;
        } else if (globalName.isEmpty()) {
            internal += QStringLiteral("<br>No Global Genre was chosen!");
        }
    }
    page.setHtml(QStringLiteral("@GenreInternal"), internal);

    page.setText(QStringLiteral("@conventions"), fc.taGenreConventions->toPlainText());
    page.setText(QStringLiteral("@obligatorymoments"), fc.taGenreObligatoryScenes->toPlainText());
    page.setText(QStringLiteral("@controllingidea"), fc.GenreTheme->Value());
    page.set(QStringLiteral("@person"), FormParts::shownText(fc.povIDPerson));
    page.set(QStringLiteral("@tense"), FormParts::shownText(fc.povIDTense));
    page.set(QStringLiteral("@mode"), FormParts::shownText(fc.povIDMode));
    page.set(QStringLiteral("@viewpoint"), FormParts::shownText(fc.povIDViewpoint));
    page.setText(QStringLiteral("@want"), fc.oodWant->Value());
    page.setText(QStringLiteral("@need"), fc.oodNeed->Value());

    const char* const prefixes[4] = {"bh", "mbu", "mbd", "po"};
    const char* const words[5] = {"incitingincident", "turningpoint", "crisis", "climax", "resolution"};
    // Cell n takes prefix n / 5 and word n % 5; e.g. cell 7 fills "@mbu-turningpoint".
    for (int cell = 0; cell < ctFoolscap::kCells; ++cell)
        page.set(QStringLiteral("@%1-%2").arg(QLatin1String(prefixes[cell / 5]), QLatin1String(words[cell % 5])),
                 fc.FCFC[cell]->text());
    page.footer();
    return page;
}

} // namespace FoolscapPage
