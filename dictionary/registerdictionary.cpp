#include "registerdictionary.h"

#include "cthtml.h"
#include "printpreview.h"
#include "registry.h"

void registerDictionary()
{
    Registry::registerWidget(QStringLiteral("ctHTML"), [](QWidget* parent) { return new ctHTML(parent); });
    Registry::registerWidget(QStringLiteral("wPrint"), [](QWidget* parent) { return new wPrint(parent); });
    Registry::registerWidget(QStringLiteral("wPrintMac"), [](QWidget* parent) { return new wPrintMac(parent); });
    Registry::setPrintHandler([](const QString& caption, const QString& page) { OpenPrintPreview(caption, page); });
}
