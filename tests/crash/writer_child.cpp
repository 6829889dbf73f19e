// Test helper: writes committed rows into an encrypted database as fast as it
// can and reports each committed id on stdout, until it is killed.
// With "--hold <ms>" it plays another process that keeps the database locked:
// takes an exclusive lock, says "locked", holds it that long and lets go.
#include "database.h"
#include "globals.h"

#include <QCoreApplication>
#include <QThread>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bool hold = argc == 4 && std::strcmp(argv[2], "--hold") == 0;
    if (argc != 2 && !hold)
        return 2;
    Database db;
    if (!db.open(QString::fromLocal8Bit(argv[1]), Database::OpenMode::ExistingOnly, Globals::DatabaseKey()))
        return 1;
    if (hold) {
        if (!db.exec(QStringLiteral("BEGIN EXCLUSIVE")))
            return 1;
        std::printf("locked\n");
        std::fflush(stdout);
        QThread::msleep(QByteArray(argv[3]).toULong());
        return db.exec(QStringLiteral("ROLLBACK")) ? 0 : 1;
    }
    // The crash test holds every row to what is written here: the title is
    // the count of commits, the theme this text, lengthened with a number
    // on the rows with ids below 6 only.
    const QString text = QString(2000, QLatin1Char('x'));
    for (qint64 n = 0;; ++n) {
        Transaction tx(db);
        if (!tx.ok())
            return 1;
        if (!db.exec(QStringLiteral("INSERT INTO Idea (title, storyTheme) VALUES (?, ?)"), {QString::number(n), text}))
            return 1;
        const qint64 id = db.lastInsertRowId();
        if (!db.exec(QStringLiteral("UPDATE Idea SET storyTheme=? WHERE id<?"),
                     {text + QString::number(n), qint64(n % 7)}))
            return 1;
        if (!tx.commit())
            return 1;
        std::printf("%lld\n", static_cast<long long>(id));
        std::fflush(stdout);
    }
}
