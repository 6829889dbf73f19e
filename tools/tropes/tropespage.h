#pragma once
// The tropes page: the scene shown in the tropes panel, as its form shows
// it, with the tropes of the scene as stored, one block each in their order.

#include <QString>
#include <QVariant>
#include <functional>

class Database;
class ProgressWindow;
class ctTropes;

namespace TropesPage {

// The text of an outcome code: "Yes, but", "No, and", "N/A"; the fallback
// text for any other code or none.
QString OutcomeText(const QVariant& code);

// The blocks of the scene's tropes in position order; "No tropes yet" when
// it has none. A failed query shows "Error: " and the database's message and
// keeps the blocks made before it.
QString TropeBlocks(Database& db, qint64 sceneId);
// The same in steps: goOn runs after every few blocks, and the blocks stop
// (false) when it says so.
bool TropeBlocks(Database& db, qint64 sceneId, QString* blocks, const std::function<bool()>& goOn);

// The whole page of the panel's scene.
QString Build(const ctTropes& panel);
// The same in steps under a progress window, which each step moves on and
// whose Cancel stops it (false).
bool Build(const ctTropes& panel, ProgressWindow& progress, QString* page);

} // namespace TropesPage
