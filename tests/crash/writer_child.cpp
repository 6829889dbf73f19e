// Test helper: writes committed rows into an encrypted database as fast as it
// can and reports each committed id on stdout, until it is killed.
#include "database.h"
#include "globals.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    Database db;
    if (!db.open(QString::fromLocal8Bit(argv[1]), Database::OpenMode::ExistingOnly, Globals::DatabaseKey()))
        return 1;
    const QString text = QString(2000, QLatin1Char('x'));
    for (qint64 n = 0;; ++n) {
        Transaction tx(db);
        if (!tx.ok())
            return 1;
        if (!db.exec(QStringLiteral("INSERT INTO Idea (title, storyTheme) VALUES (?, ?)"), {QString::number(n), text}))
            return 1;
        const qint64 id = db.lastInsertRowId();
        if (!db.exec(QStringLiteral("UPDATE Idea SET storyTheme=? WHERE id<?"), {text + QString::number(n), qint64(n % 7)}))
            return 1;
        if (!tx.commit())
            return 1;
        std::printf("%lld\n", static_cast<long long>(id));
        std::fflush(stdout);
    }
}
