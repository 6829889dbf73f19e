/*
 * Builds the tropes page for the scene in a tropes panel. It reads the scene's TropeTropes rows in
 * nr order, fills one "tropes_trope" template block per row, and places the joined blocks with the
 * panel's form fields and source link into the "tropes" template. The stepped variants take a goOn
 * callback, call it every 200 rows and between stages, and stop with false as soon as it says to
 * stop.
 */
#include "tropespage.h"

#include "cttropes.h"
#include "database.h"
#include "globals.h"
#include "modal.h"
#include "pages.h"
#include "radiogroup.h"
#include "relaywidgets.h"
#include "toolrecords.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace TropesPage {

QString OutcomeText(const QVariant& code)
{
    // An invalid or null variant, or one that doesn't convert to an integer, falls through to the
    // fallback text.
    if (code.isValid() && !code.isNull()) {
        bool ok = false;
        const qlonglong n = code.toLongLong(&ok);
        if (ok) {
            switch (n) {
            case 0:
                return QStringLiteral("Yes, but");
            case 1:
                return QStringLiteral("No, and");
            case 2:
                return QStringLiteral("N/A");
            default:
                break;
            }
        }
    }
    // A code from elsewhere (an imported row, say) has no text of its own.
    return Pages::NoData();
}

QString TropeBlocks(Database& db, qint64 sceneId)
{
    QString blocks;
    // With an empty goOn the loop never asks to stop, so the call always finishes and its result
    // is not needed.
    TropeBlocks(db, sceneId, &blocks, {});
    return blocks;
}

bool TropeBlocks(Database& db, qint64 sceneId, QString* out, const std::function<bool()>& goOn)
{
    // A step of this many blocks takes a few milliseconds.
    constexpr int kStep = 200;
    QString blocks;
    int inStep = 0;
    Statement st(db, QStringLiteral("SELECT * FROM TropeTropes WHERE TropeScenes_id=? ORDER BY nr"));
    if (st.isValid() && st.bind({sceneId})) {
        const auto text = [&st](const char* column) { return ToolRecords::text(st, column); };
        while (st.next()) {
            // goOn runs only when it is set, and before the 200th, 400th and later rows; 450 rows
            // give two calls.
            if (goOn && ++inStep == kStep) {
                inStep = 0;
                if (!goOn())
                    return false;
            }
            Pages::PageBuilder block(Pages::Template(QStringLiteral("tropes_trope")));
            // Both the caption and the micro strategy slots take the same trope column.
            block.set(QStringLiteral("@nr"), text("nr"))
                .set(QStringLiteral("@tropecaption"), text("trope"))
                .set(QStringLiteral("@trMicroStrategy"), text("trope"))
                .set(QStringLiteral("@trOutcome"), text("outcome"))
                .setOrNoData(QStringLiteral("@trValFrom"), text("devfrom"))
                .setOrNoData(QStringLiteral("@trValTo"), text("devto"))
                .setTextOrNoData(QStringLiteral("@trEssFeat"), text("features"))
                .set(QStringLiteral("@trYBNA"), OutcomeText(st.value(QStringLiteral("outcomeybna"))));
            // Each block on lines of its own.
            blocks += block.page() + QLatin1Char('\n');
        }
    }
    // A failed query is reported here once, and the blocks built before the failure still become
    // the output.
    if (!st.ok())
        Globals::ShowQueryError(st.error());
    *out = blocks.isEmpty() ? QStringLiteral("No tropes yet") : blocks;
    return true;
}

namespace {

QString wholePage(const ctTropes& panel, const QString& tropes)
{
    Pages::PageBuilder page(Pages::Template(QStringLiteral("tropes")));
    const QString kind = panel.Sources_id->SelectedCaption();
    page.set(QStringLiteral("@scenecaption"), panel.scene->text())
        .set(QStringLiteral("@sourcetitle"), panel.source->text())
        .set(QStringLiteral("@sourcetype"), kind)
        .set(QStringLiteral("@sourceplace"), panel.place->text())
        .set(QStringLiteral("@goalprotagonist"), panel.goal->text())
        .set(QStringLiteral("@tacticprotagonist"), panel.tactic->text())
        .setText(QStringLiteral("@annotation"), panel.annotations->toPlainText());
    const QString url = panel.lblLink->URL;
    // An empty URL gives plain text instead of a link; the URL and source kind are escaped before
    // they go into the anchor.
    page.setHtml(QStringLiteral("@sourcelink"),
                 url.isEmpty() ? QStringLiteral("Link: No data")
                               : QStringLiteral("<a href='") + Pages::Escape(url) + QStringLiteral("'>Link to ") +
                                     Pages::Escape(kind.toLower()) + QStringLiteral("</a>"));
    // The blocks are already markup, so they go in as HTML rather than as escaped text.
    page.setHtml(QStringLiteral("@tropes"), tropes);
    page.footer();
    return page;
}

} // namespace

QString Build(const ctTropes& panel)
{
    // Without an open database the page still builds, with the placeholder in place of the blocks.
    QString tropes = QStringLiteral("No tropes yet");
    if (Globals::db && Globals::db->isOpen())
        tropes = TropeBlocks(*Globals::db, panel.id());
    return wholePage(panel, tropes);
}

bool Build(const ctTropes& panel, ProgressWindow& progress, QString* out)
{
    QString tropes = QStringLiteral("No tropes yet");
    int step = 0;
    // Each call moves the progress window on by one and reports whether Cancel has not been
    // pressed.
    const auto goOn = [&progress, &step] {
        progress.setValue(++step);
        return !progress.wasCanceled();
    };
    if (Globals::db && Globals::db->isOpen() && !TropeBlocks(*Globals::db, panel.id(), &tropes, goOn))
        return false;
    // A step after the query and another after the page let a Cancel during either stage stop the
    // build.
    if (!goOn())
        return false;
    *out = wholePage(panel, tropes);
    // A Cancel pressed while the page was built returns false even though the page is already
    // written to out.
    return goOn();
}

} // namespace TropesPage
