/*
 * Keeps process-wide registries in function-local statics: a list of tools, one dictionary pointer
 * and two print callbacks. Registering a key first removes any entry with that key, so tool()
 * finds at most one. The pointer tool() returns points into the list, which a later register or
 * unregister may move.
 */
#include "registry.h"

namespace Registry {
namespace {
QList<ToolEntry>& toolList()
{
    static QList<ToolEntry> t;
    return t;
}
DictionaryServices*& dictionaryServices()
{
    static DictionaryServices* d = nullptr;
    return d;
}
PrintHandler& handler()
{
    static PrintHandler h;
    return h;
}
} // namespace

void registerTool(const ToolEntry& entry)
{
    unregisterTool(entry.key);
    toolList().append(entry);
}

const ToolEntry* tool(const QString& key)
{
    for (const ToolEntry& e : toolList())
        if (e.key == key)
            return &e;
    return nullptr;
}

// Returns a copy, so callers may loop over it while tools are registered.
QList<ToolEntry> tools()
{
    return toolList();
}

void unregisterTool(const QString& key)
{
    toolList().removeIf([&](const ToolEntry& e) { return e.key == key; });
}

QWidget* open(const QString& key)
{
    const ToolEntry* entry = tool(key);
    // A missing entry, an empty factory or a factory returning null all give nullptr.
    QWidget* w = entry && entry->factory ? entry->factory() : nullptr;
    if (!w)
        return nullptr;
    // The window deletes itself when the writer closes it, so the caller owns nothing.
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    return w;
}

void setDictionary(DictionaryServices* services)
{
    dictionaryServices() = services;
}

DictionaryServices* dictionary()
{
    return dictionaryServices();
}

void setPrintHandler(PrintHandler h)
{
    handler() = std::move(h);
}

const PrintHandler& printHandler()
{
    return handler();
}

namespace {
PrintMakerHandler& makerHandler()
{
    static PrintMakerHandler h;
    return h;
}
} // namespace

void setPrintMakerHandler(PrintMakerHandler h)
{
    makerHandler() = std::move(h);
}

const PrintMakerHandler& printMakerHandler()
{
    return makerHandler();
}

} // namespace Registry
