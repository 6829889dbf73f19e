#pragma once
// Keeps a second copy of the program off a data folder that a running copy
// uses: two copies on one database overwrite each other's edits and trip over
// each other's locks. The lock is a kernel lock on the file "Vellumory.lock" in
// the data folder, so it ends with the process that holds it, however that
// process ends; a copy that crashed never keeps the next one out. A second
// copy reaches the first through a local socket in the writer's runtime
// folder (XDG_RUNTIME_DIR; the temporary folder where it is not set).

#include <QByteArray>
#include <QObject>
#include <QString>

class QSocketNotifier;

class InstanceLock : public QObject {
    Q_OBJECT
public:
    explicit InstanceLock(QObject* parent = nullptr);
    ~InstanceLock() override;

    static QString lockFileName();

    // Takes the data folder for this copy, making it where it is missing.
    // When another copy holds it, asks that copy to come to the front, tells
    // the writer that Vellumory is already running and returns false. When
    // the lock file can be neither opened nor made in the folder (read-only),
    // tells the writer that nothing can be stored there and returns false. A
    // folder that cannot be named or made, or a file system without locks,
    // lets the start go on: the database set-up then reports what it finds.
    bool claim(const QString& folder);
    bool holds() const { return m_fd >= 0; }
    // Lets go of the folder and removes the socket, as the program ends.
    void release();

    // Whether some open lock (of this or another process) holds the folder.
    static bool isHeld(const QString& folder);

signals:
    // Another copy was started on this folder and refused.
    void otherCopyStarted();

private:
    void listen(const QString& folder);
    void accept();
    static bool askToFront(const QString& folder);
    static QString serverName(const QString& folder);
    static QString socketPath(const QString& folder);

    int m_fd = -1;
    // A local socket on which a second copy asks this one to come to the
    // front. Plain POSIX rather than Qt Network, which the program would
    // otherwise load at every start for this alone.
    int m_listener = -1;
    QByteArray m_socketFile;
    QSocketNotifier* m_accepting = nullptr;
};

// Brings the program's windows to the front, as far as the window system
// lets a program do that.
void bringWindowsToFront();
