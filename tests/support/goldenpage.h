#pragma once
// Golden files: a built page (or any text the program writes) compared whole
// with a fixture file. With VLM_UPDATE_GOLDEN=1 in the environment the
// fixture is rewritten from the built text instead, for a deliberate change
// of a page; review the fixture's diff before committing it.

#include <QList>
#include <QPair>
#include <QString>

// A text that depends on the build (the maker's host, say) stands in the
// fixture as a token: every occurrence of the token is replaced by the value
// before comparing, and of the value by the token when the fixture is
// rewritten.
using GoldenStandIns = QList<QPair<QString, QString>>;

// Empty when the text matches the fixture (or the fixture was rewritten);
// otherwise why not: the first differing line with its number, the expected
// and the actual line.
QString goldenMismatch(const QString& actual, const QString& fixturePath, const GoldenStandIns& standIns = {});

// Fails the running test with the first differing line.
#define VLM_COMPARE_GOLDEN(actual, fixturePath, ...)                                                                   \
    do {                                                                                                               \
        const QString vlmGoldenWhy = goldenMismatch((actual), (fixturePath)__VA_OPT__(, ) __VA_ARGS__);                \
        QVERIFY2(vlmGoldenWhy.isEmpty(), qPrintable(vlmGoldenWhy));                                                    \
    } while (false)
