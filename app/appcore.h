#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

class InstanceLock;

// The application object: version data, the start-up that fills the globals
// and opens the three databases, and the handling of uncaught exceptions.
class App : public QObject {
    Q_OBJECT
public:
    App();
    ~App() override;
    static App* instance();

    // Version data.
    const QString VersionNumber = QStringLiteral("1.0.8");
    const int StageCode = 0;
    const int NonReleaseVersion = 40;
    const QString Version = QStringLiteral("02.03.2023");
    const QString LongName = QStringLiteral("Vellumory - your tools for writing");
    const QString WebText;

    qint64 CurrentUserVersion = 0;

    // Runs the start-up; false when the application has been ended.
    bool Opening();
    // The start-up in the program's two steps, Opening() split around the
    // start window: first the main database and the state object, then, once
    // the start window's first frame is drawn and before any input is
    // handled, the two dictionaries (see afterfirstframe.h).
    bool OpeningBeforeWindow();
    void OpeningDictionaries();
    // Takes the data folder for this copy (see InstanceLock); false when the
    // start must end (the writer has been told why). The folder is let go
    // as the very last thing the program does (Closing).
    bool claimDataFolder();
    // The lock on the data folder while this copy holds it.
    InstanceLock* dataFolderLock() const { return m_lock.get(); }
    // What the program must do and not leave behind as it ends, normally or
    // by Quit (a last try for a kept text, temporary files); run while the
    // databases are still open.
    void atClosing(std::function<void()> step);
    // Runs those steps, closes the databases and only then lets go of the
    // data folder (and removes the socket): a copy started in that moment
    // must not open a database this one still holds open.
    void Closing();
    // Reports an exception that nothing caught and ends the application.
    bool UnhandledException(std::exception_ptr e);
    // Ends the application at once.
    void Quit(int code = 0);
    bool hasEnded() const { return m_ended; }

    bool dbConnect();
    void dbsConnect();
    void dbuConnect();
    bool dbCopy();
    bool dbUpdate();

    static QString mainDbPath();
    static QString shippedDbPath();
    static QString supportAddress();
    // Tells the writer in one box that nothing could be stored in the data
    // folder, naming it and the reason.
    static void tellFolderCannotBeWritten(const QString& folder, const QString& reason);

private:
    bool connectMainOnce(bool& installed);
    // True when the main database holds older reference content than the
    // program ships (or records none); newer content is logged and kept.
    bool referenceIsOld();
    // For a main database whose schema is not older than the program's:
    // whether its reference content is to be brought up to date, which only
    // one of the program's own schema with older reference content (or none
    // recorded) is. A newer schema is logged and used as it is.
    bool mustUpgrade();
    void connectDictionary(bool system);
    bool m_ended = false;
    std::vector<std::function<void()>> m_closingSteps;
    std::unique_ptr<InstanceLock> m_lock;
};
