// Print dispatch: the print preview of the dictionary subsystem when it has
// registered itself, else a plain window that shows the page.

#include "globals.h"
#include "modal.h"
#include "registry.h"

#include <QTextBrowser>

namespace Globals {

void CallPrint(const QString& caption, const QString& html)
{
    if (const Registry::PrintHandler& handler = Registry::printHandler()) {
        handler(caption, html);
        return;
    }
    auto* view = new QTextBrowser;
    view->setAttribute(Qt::WA_DeleteOnClose);
    view->setObjectName(QStringLiteral("printPage"));
    view->setWindowTitle(caption);
    // Links go to the default browser, and only web links.
    view->setOpenLinks(false);
    QObject::connect(view, &QTextBrowser::anchorClicked, view, [](const QUrl& url) { modal().openUrl(url); });
    view->setHtml(html);
    view->resize(798, 605);
    view->show();
}

} // namespace Globals
