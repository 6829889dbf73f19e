#pragma once
#include <QByteArray>
#include <QString>

class Database;

// Brings a main database of an older schema to the current one: tables the
// shipped database has and the old one lacks are created with their shipped
// rows, missing columns are added, reference tables gain the shipped rows they
// lack, and every row of the writer stays as it was. All in one transaction.
bool migrateToCurrentSchema(Database& db, const QString& shippedPath, const QByteArray& key, QString* error);
