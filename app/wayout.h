#pragma once
// The writer's ways out of a window, or out of the program, ask first where
// something typed would otherwise go unstored. Each holder of such work (a
// record form, a field that keeps a text a full disk refused) adds a guard;
// closing a window asks the guards of that window and of the windows it
// owns, and Quit asks every guard of every window before any window closes.

#include <QObject>
#include <functional>

class QWidget;

namespace WayOut {

// Asked before `window` closes: true lets it close. A guard that holds
// nothing inside the window answers true without asking.
using Guard = std::function<bool(QWidget* window)>;

// The guard goes with its owner.
void addGuard(QObject* owner, Guard guard);

// True when `widget` lies inside `window`: its own widgets and those of the
// windows it owns (its dialogs).
bool isInside(const QWidget* widget, const QWidget* window);

// Every guard asked about the window, in the order they were added; false
// at the first that keeps it open.
bool mayClose(QWidget* window);

// The windows the program shows, the one with `last` at the end (the menu
// bar's window closes last).
QList<QWidget*> shownWindows(QWidget* last = nullptr);

// Quit: every shown window asked in turn, none closed; false at the first
// that stays open.
bool mayQuit();

// What the writer's Quit does before the program ends, and what a session
// manager's question at the end of the session does: every window asked
// first, then every one closed (the window with the menu bar last). False,
// with every window left open, when any stays open.
bool closeAllToQuit();

} // namespace WayOut
