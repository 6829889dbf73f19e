#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <vector>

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
    // What the program must not leave behind (temporary files, its socket),
    // done as it ends, normally or by Quit.
    void atClosing(std::function<void()> step);
    // Runs those steps and closes the main database.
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
};
