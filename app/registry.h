#pragma once
// Lets the shell create windows and widgets of the subsystems above it (the
// tool windows, the dictionary's search control and print preview) without
// linking them: each subsystem registers its factories at start-up.

#include <QString>
#include <functional>

class QWidget;

namespace Registry {

using WidgetFactory = std::function<QWidget*(QWidget* parent)>;
using PrintHandler = std::function<void(const QString& title, const QString& html)>;

void registerWidget(const QString& className, WidgetFactory factory);
bool hasWidget(const QString& className);
// A new widget of the class, or nullptr when none is registered.
QWidget* createWidget(const QString& className, QWidget* parent = nullptr);

void setPrintHandler(PrintHandler handler);
const PrintHandler& printHandler();

} // namespace Registry
