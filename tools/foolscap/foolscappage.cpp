#include "foolscappage.h"

#include "ctchooseidea.h"
#include "ctfoolscap.h"
#include "pages.h"
#include "vlmpopup.h"
#include "vlmtextarea.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLocale>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QStringList>

namespace FoolscapPage {

namespace {

QString selectedText(const QComboBox* popup)
{
    return popup->currentIndex() < 0 ? QString() : popup->currentText();
}

} // namespace

const QString& Template()
{
    // Line 56 ends with one blank after "<hr>".
    static const QString page = QStringList{
        QStringLiteral("<!DOCTYPE html>"),
        QStringLiteral("<html>"),
        QStringLiteral("<head>"),
        QStringLiteral("@css"),
        QStringLiteral("</head>"),
        QStringLiteral("<body>"),
        QString(),
        QStringLiteral("<h1 id=\"toc_0\">Foolscap: Your condensed story at a glance</h1>"),
        QString(),
        QStringLiteral("<hr>"),
        QString(),
        QStringLiteral("<h2 id=\"toc_1\">Your Idea:</h2>"),
        QString(),
        QStringLiteral("<h3>@idea</h3>"),
        QStringLiteral("<p>Version: @version</p>"),
        QString(),
        QStringLiteral("<h2 id=\"toc_2\">What-If:</h2>"),
        QString(),
        QStringLiteral("<p>@whatif</p>"),
        QString(),
        QStringLiteral("<hr>"),
        QString(),
        QStringLiteral("<h2 id=\"toc_3\">Content Genre</h2>"),
        QString(),
        QStringLiteral("<p><strong>External</strong>: @GenreExternal<br>"),
        QStringLiteral("<strong>Internal</strong>: @GenreInternal</p>"),
        QString(),
        QStringLiteral("<h2 id=\"toc_4\">Genre expectations for the global genre</h2>"),
        QString(),
        QStringLiteral("<h3 id=\"toc_5\">Conventions:</h3>"),
        QString(),
        QStringLiteral("<p>@conventions</p>"),
        QString(),
        QStringLiteral("<h3 id=\"toc_6\">Obligatory moments:</h3>"),
        QString(),
        QStringLiteral("<p>@obligatorymoments</p>"),
        QString(),
        QStringLiteral("<hr>"),
        QString(),
        QStringLiteral("<h2 id=\"toc_7\">Controlling Idea / Theme</h2>"),
        QString(),
        QStringLiteral("<p>@controllingidea</p>"),
        QString(),
        QStringLiteral("<h2 id=\"toc_8\">Point Of View</h2>"),
        QString(),
        QStringLiteral("<p><strong>Person</strong>: @person<br>"),
        QStringLiteral("<strong>Tense</strong>: @tense<br>"),
        QStringLiteral("<strong>Mode</strong>: @mode<br>"),
        QStringLiteral("<strong>Viewpoint</strong>: @viewpoint</p>"),
        QString(),
        QStringLiteral("<h2 id=\"toc_9\">Objects Of Desire</h2>"),
        QString(),
        QStringLiteral("<p><strong>Want</strong>: @want<br>"),
        QStringLiteral("<strong>Need</strong>: @need</p>"),
        QString(),
        QStringLiteral("<hr> "),
        QString(),
        QStringLiteral("<h2 id=\"toc_10\">Five Commandments in the four quadrants</h2>"),
        QString(),
        QStringLiteral("<h3 id=\"toc_11\">Beginning Hook</h3>"),
        QString(),
        QStringLiteral("<p><strong>Inciting Incident</strong>: @bh-incitingincident<br>"),
        QStringLiteral("<strong>Turning Point</strong>: @bh-turningpoint<br>"),
        QStringLiteral("<strong>Crisis</strong>: @bh-crisis<br>"),
        QStringLiteral("<strong>Climax</strong>: @bh-climax<br>"),
        QStringLiteral("<strong>Resolution</strong>: @bh-resolution</p>"),
        QString(),
        QStringLiteral("<h3 id=\"toc_12\">Middle Build-Up</h3>"),
        QString(),
        QStringLiteral("<p><strong>Inciting Incident</strong>: @mbu-incitingincident<br>"),
        QStringLiteral("<strong>Turning Point</strong>: @mbu-turningpoint<br>"),
        QStringLiteral("<strong>Crisis</strong>: @mbu-crisis<br>"),
        QStringLiteral("<strong>Climax</strong>: @mbu-climax<br>"),
        QStringLiteral("<strong>Resolution</strong>: @mbu-resolution</p>"),
        QString(),
        QStringLiteral("<h3 id=\"toc_13\">Middle Break-Down</h3>"),
        QString(),
        QStringLiteral("<p><strong>Inciting Incident</strong>: @mbd-incitingincident<br>"),
        QStringLiteral("<strong>Turning Point</strong>: @mbd-turningpoint<br>"),
        QStringLiteral("<strong>Crisis</strong>: @mbd-crisis<br>"),
        QStringLiteral("<strong>Climax</strong>: @mbd-climax<br>"),
        QStringLiteral("<strong>Resolution</strong>: @mbd-resolution</p>"),
        QString(),
        QStringLiteral("<h3>Ending Payoff</h3>"),
        QString(),
        QStringLiteral("<p><strong>Inciting Incident</strong>: @po-incitingincident<br>"),
        QStringLiteral("<strong>Turning Point</strong>: @po-turningpoint<br>"),
        QStringLiteral("<strong>Crisis</strong>: @po-crisis<br>"),
        QStringLiteral("<strong>Climax</strong>: @po-climax<br>"),
        QStringLiteral("<strong>Resolution</strong>: @po-resolution</p>"),
        QString(),
        QStringLiteral("<hr>"),
        QStringLiteral("@copyright"),
        QString(),
        QStringLiteral("</body>"),
        QStringLiteral("</html>"),
    }.join(QLatin1Char('\n'));
    return page;
}

QString VersionText(const QDateTime& now)
{
    const QLocale locale;
    // The abbreviated date: the locale's long form without the weekday and
    // with short month names ("Jan 5, 2024", "5. Jan. 2024").
    QString format = locale.dateFormat(QLocale::LongFormat);
    format.remove(QRegularExpression(QStringLiteral("d{4}[,.]?\\s*")));
    format.replace(QStringLiteral("MMMM"), QStringLiteral("MMM"));
    format = format.trimmed();
    // Hours and minutes, whatever the locale's short form adds.
    QString time = locale.timeFormat(QLocale::ShortFormat);
    time.remove(QRegularExpression(QStringLiteral("[:.]ss?")));
    return locale.toString(now.date(), format) + QStringLiteral(", ") + locale.toString(now.time(), time);
}

QString Build(const ctFoolscap& fc, const QDateTime& now)
{
    Pages::PageBuilder page(Template());
    page.set(QStringLiteral("@idea"), selectedText(fc.ctChooseIdea1->popIdea));
    page.set(QStringLiteral("@version"), VersionText(now));
    page.setText(QStringLiteral("@whatif"), fc.ctChooseIdea1->taIdea->toPlainText());

    const QString globalMark = QStringLiteral(" (Global Genre)");
    QString globalName;
    QString external;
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
        internal = fc.popGenre[1]->currentText();
        if (fc.cbGenreGlobal[1]->isChecked()) {
            globalName = QStringLiteral("Internal");
            internal += globalMark;
        } else if (globalName.isEmpty()) {
            internal += QStringLiteral("<br>No Global Genre was chosen!");
        }
    }
    page.set(QStringLiteral("@GenreInternal"), internal);

    page.setText(QStringLiteral("@conventions"), fc.taGenreConventions->toPlainText());
    page.setText(QStringLiteral("@obligatorymoments"), fc.taGenreObligatoryScenes->toPlainText());
    page.setText(QStringLiteral("@controllingidea"), fc.GenreTheme->Value());
    page.set(QStringLiteral("@person"), selectedText(fc.povIDPerson));
    page.set(QStringLiteral("@tense"), selectedText(fc.povIDTense));
    page.set(QStringLiteral("@mode"), selectedText(fc.povIDMode));
    page.set(QStringLiteral("@viewpoint"), selectedText(fc.povIDViewpoint));
    page.setText(QStringLiteral("@want"), fc.oodWant->Value());
    page.setText(QStringLiteral("@need"), fc.oodNeed->Value());

    const char* const prefixes[4] = {"bh", "mbu", "mbd", "po"};
    const char* const words[5] = {"incitingincident", "turningpoint", "crisis", "climax", "resolution"};
    for (int cell = 0; cell < ctFoolscap::kCells; ++cell)
        page.set(QStringLiteral("@%1-%2").arg(QLatin1String(prefixes[cell / 5]), QLatin1String(words[cell % 5])),
                 fc.FCFC[cell]->text());
    page.footer();
    return page;
}

} // namespace FoolscapPage
