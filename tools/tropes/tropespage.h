#pragma once
// The tropes page: the scene shown in the tropes panel, as its form shows
// it, with the tropes of the scene as stored, one block each in their order.

#include <QString>
#include <QVariant>

class Database;
class ctTropes;

namespace TropesPage {

// The text of an outcome code: "Yes, but", "No, and", "N/A"; the fallback
// text for any other code or none.
QString OutcomeText(const QVariant& code);

// The blocks of the scene's tropes in position order; "No tropes yet" when
// it has none. A failed query shows "Error: " and the database's message and
// keeps the blocks made before it.
QString TropeBlocks(Database& db, qint64 sceneId);

// The whole page of the panel's scene.
QString Build(const ctTropes& panel);

} // namespace TropesPage
