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

// A temporary folder of the test's own whose path leaves room for the name
// of a local socket in it (a socket's whole path must fit in 107 bytes): in
// the temporary folder where its path is short enough, else in a short folder
// (the test program's own in /tmp, testfolder.h), as a session's runtime
// folder (/run/user/<id>) is short whatever TMPDIR says.
class SocketFolder : public QTemporaryDir {
public:
    SocketFolder();
};

// While it stands, the file-permission checks of the calling thread are
// those of a writer who owns the files, so that a folder or file without
// write rights is read-only for the test as for a writer, also where the
// tests run as root (who may write anywhere): the thread uses none of root's
// rights to pass over file modes. Without root it changes nothing. ok() is
// false where the thread cannot give up those rights.
class AsPlainUser {
public:
    AsPlainUser();
    ~AsPlainUser();
    AsPlainUser(const AsPlainUser&) = delete;
    AsPlainUser& operator=(const AsPlainUser&) = delete;
    bool ok() const { return m_ok; }

private:
    bool m_switched = false;
    bool m_ok = true;
};

// Gives a file or folder the mode for the test's span and its earlier mode
// back afterwards (so the temporary folder can be removed).
class ModeFor {
public:
    ModeFor(const QString& path, unsigned mode);
    ~ModeFor();
    ModeFor(const ModeFor&) = delete;
    ModeFor& operator=(const ModeFor&) = delete;

private:
    QString m_path;
    unsigned m_before = 0;
};

// The permission bits of a file or folder (lstat); -1 when it does not exist.
int modeOf(const QString& path);

#include <QTest>

// For set-up statements of a test: a failure fails the running test with
// the statement's text (usable where QVERIFY's return is not).
#define VLM_CHECK(expr)                                                                                                \
    do {                                                                                                               \
        if (!(expr))                                                                                                   \
            QTest::qFail(#expr, __FILE__, __LINE__);                                                                   \
    } while (0)
