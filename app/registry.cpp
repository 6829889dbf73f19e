#include "registry.h"

#include <QHash>

namespace Registry {
namespace {
QHash<QString, WidgetFactory>& factories()
{
    static QHash<QString, WidgetFactory> f;
    return f;
}
PrintHandler& handler()
{
    static PrintHandler h;
    return h;
}
} // namespace

void registerWidget(const QString& className, WidgetFactory factory)
{
    factories().insert(className, std::move(factory));
}

bool hasWidget(const QString& className)
{
    return factories().contains(className);
}

QWidget* createWidget(const QString& className, QWidget* parent)
{
    const auto it = factories().constFind(className);
    return it == factories().constEnd() ? nullptr : (*it)(parent);
}

void setPrintHandler(PrintHandler h)
{
    handler() = std::move(h);
}

const PrintHandler& printHandler()
{
    return handler();
}

} // namespace Registry
