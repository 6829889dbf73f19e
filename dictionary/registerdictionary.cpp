#include "registerdictionary.h"

#include "cthtml.h"
#include "ctsearch.h"
#include "dlgdictedit.h"
#include "printpreview.h"
#include "registry.h"
#include "wsearch.h"
#include "wsearchresults.h"

void registerDictionary()
{
    Registry::registerWidget(QStringLiteral("ctHTML"), [](QWidget* parent) { return new ctHTML(parent); });
    Registry::registerWidget(QStringLiteral("ctSearch"), [](QWidget* parent) { return new ctSearch(parent); });
    Registry::registerWidget(QStringLiteral("dlgDictEdit"), [](QWidget* parent) { return new dlgDictEdit(parent); });
    // The dictionary windows are independent of the window that opens them:
    // closing that one closes none of them, so they take no parent.
    Registry::registerWidget(QStringLiteral("wSearch"), [](QWidget*) { return new wSearch; });
    // Always the one shared window: the open one, or a new one when none is.
    Registry::registerWidget(QStringLiteral("wSearchResults"), [](QWidget*) { return wSearchResults::shared(); });
    Registry::registerWidget(QStringLiteral("wPrint"), [](QWidget* parent) { return new wPrint(parent); });
    Registry::registerWidget(QStringLiteral("wPrintMac"), [](QWidget* parent) { return new wPrintMac(parent); });
    Registry::setPrintHandler([](const QString& caption, const QString& page) { OpenPrintPreview(caption, page); });
}
