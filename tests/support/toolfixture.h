#pragma once
// What every tool test needs: a started program on a fresh data folder, ideas
// and a current project, and a tool window opened the way its tile opens it,
// with the writer's ways of typing and clicking.

#include "testenv.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <memory>

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QWidget;
class ToolWindow;
class vlmTextArea;
class Database;

namespace ToolFixture {

Database& db();
// A new Idea row; its id.
qint64 insertIdea(const QString& title, const QString& whatif = QStringLiteral("what if"));
// Marks the idea as the current project and rereads the state object, as
// the current-project chooser does (0: none).
void makeCurrent(qint64 id);
// One value of one row (the program's own table and column names only).
QVariant cell(const QString& table, const QString& column, qint64 id);
// The first value of a query; invalid when there is none.
QVariant value(const QString& sql, const QVariantList& params = {});

// Types text key by key into a field; line ends as the Return key.
void type(QWidget* field, const QString& text);
// Replaces a field's text by selecting all and typing.
void retype(QLineEdit* field, const QString& text);
void retype(QPlainTextEdit* area, const QString& text);
// Clicks into a bound text area first (it drops its hint), then types at its end.
void typeInto(vlmTextArea* area, const QString& text);
void click(QAbstractButton* button);
// Shows a page of a tab panel by clicking its tab.
void showPage(QTabWidget* tabs, int index);
// Picks a row of a popup as the writer does (keys on the closed popup).
void choose(QComboBox* popup, int index);

// Closes every top-level window still shown and runs the deferred
// deletions, so the next test starts with no window open.
void closeShownWindows();
// Ends a test's windows: deletes those it kept, then closeShownWindows().
template <typename W> void closeWindows(QList<QPointer<W>>& windows)
{
    for (const QPointer<W>& w : std::as_const(windows))
        delete w.data();
    windows.clear();
    closeShownWindows();
}

} // namespace ToolFixture

// A tool window opened through its registered tool, shown and exposed.
class ToolWindowFixture {
public:
    explicit ToolWindowFixture(const QString& key);
    ~ToolWindowFixture();

    ToolWindow* window() const { return m_window; }
    // The window as its own class (nullptr when it is another).
    template <typename T> T* as() const;
    bool exposed() const { return m_exposed; }

private:
    ToolWindow* m_window = nullptr;
    bool m_exposed = false;
};

#include "toolwindow.h"

template <typename T> T* ToolWindowFixture::as() const
{
    return qobject_cast<T*>(m_window);
}
