#pragma once
// A temporary application-data folder and a started program for tests.

#include "appcore.h"
#include "recordingmodal.h"

#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// SHA-256 of a file's bytes (empty when it cannot be read): tests compare it
// before and after to show that a refused step left a file byte-identical.
QByteArray fileHash(const QString& path);

class TestEnv {
public:
    // Points the application-data folder at a new temporary folder.
    TestEnv();
    ~TestEnv();

    QString dataHome() const { return m_home.path(); }
    QString folder() const; // dataHome()/Vellumory
    QString file(const QString& name) const;

    // Runs the start-up; false when it ended the application.
    bool start();
    // Drops the globals (as a new process would start without them).
    static void resetGlobals();

    RecordingModal modal;
    QStringList log;
    std::unique_ptr<App> app;

private:
    QTemporaryDir m_home;
};

#include <QTest>

// For set-up statements of a test: a failure fails the running test with
// the statement's text (usable where QVERIFY's return is not).
#define VLM_CHECK(expr)                                                                                                \
    do {                                                                                                               \
        if (!(expr))                                                                                                   \
            QTest::qFail(#expr, __FILE__, __LINE__);                                                                   \
    } while (0)
