#pragma once
// The one set of fixtures the tests share: rows put into the database the
// program started with, the state object following them, and the writer's
// ways of typing, clicking and choosing. A helper that more than one test
// needs belongs here, not in a test of its own.
//
// Statements take the test's own table and column names only. A set-up
// statement that fails fails the running test with its text.
//
// Every test is built with VLM_FIXTURES, the folder of the fixture files
// (golden pages, exchange files): QStringLiteral(VLM_FIXTURES "/pop_page.html").

#include "database.h"
#include "modal.h"
#include "testenv.h"
#include "workprogress.h"

#include <QFont>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QFont;
class QJsonValue;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProcess;
class QRadioButton;
class QTabWidget;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class vlmTextArea;

namespace fx {

// The button of a question named by its caption: "Save", "Discard", else Cancel.
DialogButton answerNamed(const QString& name);

using Rows = QList<QVariantList>;

Database& db();
// One statement of the test's own.
void run(const QString& sql, const QVariantList& params = {});
// Every row of a query.
Rows rowsOf(const QString& sql, const QVariantList& params = {});
// The first value of a query; invalid when there is none.
QVariant value(const QString& sql, const QVariantList& params = {});
// One value of one row.
QVariant cell(const QString& table, const QString& column, qint64 id);
void setCell(const QString& table, const QString& column, qint64 id, const QVariant& value);
// A new row with one value; its id.
qint64 addRow(const QString& table, const QString& column, const QVariant& value);

// A copy of the program's main database written to path and opened in
// copy with the same key; false when either step failed.
bool openCopyOfMain(const QString& path, Database& copy);

// A new Idea row with a title and a what-if text only; its id.
qint64 insertIdea(const QString& title, const QString& whatif = QStringLiteral("what if"));
// A new Idea row whose inciting incident and protagonist are made from the
// title ("II of <title>", "P of <title>"), marked as the current project in
// the database only (renewState() lets the state object follow); its id.
qint64 addIdea(const QString& title, bool current = false, const QString& whatif = {});
// Marks the idea as the current project and rereads the state object, as
// the current-project chooser does (0: none).
void makeCurrent(qint64 id);
// A new state object read from the database, as after a switch.
void renewState();
// Every column of every Idea row but the current-project flag.
Rows ideaRows();

// A scene of the idea in a plan cell (quadrant, commandment), its own origin.
qint64 addScene(qint64 idea, int quadrant, int commandment, const QString& caption, int isFoolscap);
// Sets one column of a scene.
void setScene(qint64 scene, const QString& column, const QVariant& value);
// An avatar of the idea, 40 years old, wanting "<name> wants", its own origin.
qint64 insertAvatar(qint64 idea, const QString& name, qint64 role = 1, qint64 sex = 1);

// Makes every statement of a kind ("INSERT", "UPDATE", "DELETE") on a table
// fail with "blocked" while it stands.
class Block {
public:
    Block(const QString& when, const QString& table);
    ~Block();
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;

private:
    QString m_when, m_table;
};
// The same for the UPDATEs of a table, until unblockUpdates().
void blockUpdates(const QString& table);
void unblockUpdates(const QString& table);

// Counts the UPDATEs that bound controls send from its creation on.
struct Writes {
    quint64 start;
    Writes();
    quint64 count() const;
};

// Every page handed to the print preview while it stands (the preview
// itself does not open).
struct Printed {
    Printed();
    ~Printed();
    Printed(const Printed&) = delete;
    Printed& operator=(const Printed&) = delete;
    QStringList titles;
    QStringList pages;
};

// The progress of a long piece of work that tells it to stop at its
// stopAt-th report (with every report at once, none held back), keeping the
// values reported.
struct StoppingProgress {
    explicit StoppingProgress(int stopAt)
        : progress(
              [this, stopAt](int value) {
                  reported << value;
                  return reported.size() < stopAt;
              },
              0)
    {
    }
    StoppingProgress(const StoppingProgress&) = delete;
    StoppingProgress& operator=(const StoppingProgress&) = delete;
    QList<int> reported;
    WorkProgress progress;
};

// Files of the exchange tests: the bytes, empty when unreadable; whether
// every byte was written.
QByteArray readFile(const QString& path);
bool writeFile(const QString& path, const QByteArray& bytes);
// A JSON object file with one member set (removed for an undefined value).
QByteArray withMember(const QByteArray& file, const QString& member, const QJsonValue& value);

// The text a page shows: the HTML laid out as rich text, read back as plain text.
QString rendered(const QString& html);

// A text a widget draws, the rectangle it takes in the widget and the font
// it is drawn in.
struct DrawnText {
    QString text;
    QRectF rect;
    QFont font;
};
// Every text the widget draws when it paints itself, its children left out.
QList<DrawnText> drawnTexts(QWidget* widget);

// A few letters that the font lacks and a fallback font draws in lines
// taller than the font's own (a CJK font, say); empty where none is
// installed.
QString tallerScript(const QFont& font);
// The line that the bottom edge of a shown text area cuts, as "top-bottom of
// N" in the viewport's coordinates: the lines as the area lays out its text
// (each as tall as the fonts that draw it), then lines of the area's font
// below the text. Empty when the view ends on a line's end.
QString cutLine(const QPlainTextEdit* area);

// Types text key by key into a field; line ends as the Return key.
void type(QWidget* field, const QString& text);
// Types at the end of a field's text, as the writer does after pressing End
// (a field the program filled shows its start, with the cursor there).
void typeAtEnd(QLineEdit* field, const QString& text);
// Replaces a field's text by selecting all and typing.
void retype(QLineEdit* field, const QString& text);
void retype(QPlainTextEdit* area, const QString& text);
// Clicks into a bound text area, then types at its end (the first key takes
// the place of a hint).
void typeInto(vlmTextArea* area, const QString& text);
void click(QAbstractButton* button);
// Clicks a check box or radio button on its mark.
void clickBox(QCheckBox* box);
void clickRadio(QRadioButton* button);
// The pointer enters the widget.
void hover(QWidget* widget);
// Shows a page of a tab panel by clicking its tab.
void showPage(QTabWidget* tabs, int index);
// Picks a row of a popup as the writer does with the keys on the closed
// popup: every row on the way is chosen in turn.
void choose(QComboBox* popup, int index);
// Opens a popup's list and picks a row, as the writer does with the mouse:
// no row on the way is chosen.
void pickRow(QComboBox* popup, int row);
// The same for the row that shows the text; without one the test fails.
void pickRow(QComboBox* popup, const QString& text);
// The texts of the rows of a popup or list, in order.
QStringList rowTexts(const QComboBox* popup);
QStringList rowTexts(const QListWidget* list);
// The list row that carries the tag; nullptr when none does.
QTreeWidgetItem* rowOf(const QTreeWidget* list, qint64 tag);
// Clicks the list row that carries the tag; without one the test fails
// (and false comes back).
bool clickRow(QTreeWidget* list, qint64 tag, Qt::KeyboardModifiers modifiers = {});
// Makes the widget's window the active one, so keys reach its shortcuts.
[[nodiscard]] bool activate(QWidget* widget);

// A session manager that lets the program ask before the session ends, as
// the desktop's does; it counts what the save request's handler told it.
struct SessionManagerStub {
    bool allowsInteraction() const { return true; }
    void release() { ++released; }
    void cancel() { ++cancelled; }
    int released = 0;
    int cancelled = 0;
};

// Closes every top-level window still shown and runs the deferred
// deletions, so the next test starts with no window open.
void closeShownWindows();

// Lets the events through until `done` holds; whether it did. `done` is the
// event the test waits for (a value changed or arrived, a child said
// something or ended), not the value the test expects: the test compares
// afterwards, so that a wrong value fails at once with both values shown.
// The wait has no deadline of its own, as a loaded machine may take any time
// to start a child or run a thread, but a net: shortly before the test
// program's time limit (VLM_TEST_TIMEOUT seconds, counted from the program's
// start) it gives up with a warning that names `what` it waited for, and the
// test's comparison that follows fails with what it saw, naming the test
// function, where the limit would have ended the program with a bare
// "Timeout". It also gives up when the running test has failed meanwhile (an
// unexpected box).
bool waitFor(const char* what, const std::function<bool()>& done);
// The next timeout of a running timer, so waited for; the timer's own
// handlers have run when it comes.
bool waitForTimeout(QTimer* timer);
// The end of a child process, so waited for.
bool waitForEnd(QProcess& child);
// How a child stands and what it has written so far (left unread), for a
// test's message.
QString childReport(QProcess& child);
// The child ends with the test however the test ends (a kill that the test
// cannot catch included): it is killed when the test's process goes, and
// one whose test has gone already ends at once. Its SIGINT, SIGTERM and
// SIGHUP are those of its own handlers whatever the test ignores; `more`
// then runs in the child too. Calls only what a forked child may.
void endsWithTheTest(QProcess& child, std::function<void()> more = {});
// Everything under a folder, as paths below it, sorted.
QStringList everythingIn(const QString& folder);
// The processes (their ids) that still run with TMPDIR in the folder or
// below it; one that has ended shows no environment.
QStringList processesIn(const QString& folder);

// What is wrong in how a box's lines (which joined are its text) lay out a
// path the text holds: a path that fits a line stands whole on one, a
// longer one breaks only after a "/" (never its leading one). Empty when
// the path is laid out so.
QString pathLayoutFault(const QStringList& lines, const QString& path, bool fitsALine);

} // namespace fx
