#include "toolfixture.h"

#include "database.h"
#include "globals.h"
#include "registry.h"
#include "toolwindow.h"
#include "vellumory.h"
#include "vlmtextarea.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

namespace ToolFixture {

Database& db()
{
    return *Globals::db;
}

qint64 insertIdea(const QString& title, const QString& whatif)
{
    if (!db().exec(QStringLiteral("INSERT INTO Idea (title, whatif) VALUES (?, ?)"), {title, whatif}))
        return 0;
    return db().lastInsertRowId();
}

void makeCurrent(qint64 id)
{
    QVERIFY(Globals::vlm->dbUdateCurrentProject(id));
    Globals::ReloadVlm();
    QCOMPARE(Globals::vlm->CurrentProjectID, id);
}

QVariant cell(const QString& table, const QString& column, qint64 id)
{
    return db().selectValue(
        QStringLiteral("SELECT %1 FROM %2 WHERE id=?").arg(quoteIdentifier(column), quoteIdentifier(table)), {id});
}

QVariant value(const QString& sql, const QVariantList& params)
{
    return db().selectValue(sql, params);
}

void type(QWidget* field, const QString& text)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            QTest::keyClick(field, Qt::Key_Return);
        for (const QChar c : lines.at(i)) {
            if (c.unicode() < 128)
                QTest::keyClick(field, char(c.unicode()));
            else
                QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

void retype(QLineEdit* field, const QString& text)
{
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    type(field, text);
}

void retype(QPlainTextEdit* area, const QString& text)
{
    area->selectAll();
    QTest::keyClick(area, Qt::Key_Backspace);
    type(area, text);
}

void typeInto(vlmTextArea* area, const QString& text)
{
    QTest::mouseClick(area->viewport(), Qt::LeftButton);
    area->moveCursor(QTextCursor::End);
    type(area, text);
}

void click(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

void showPage(QTabWidget* tabs, int index)
{
    QTabBar* bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

void choose(QComboBox* popup, int index)
{
    popup->setFocus();
    int guard = popup->count() * 2 + 2;
    while (popup->currentIndex() < index && guard-- > 0)
        QTest::keyClick(popup, Qt::Key_Down);
    while (popup->currentIndex() > index && guard-- > 0)
        QTest::keyClick(popup, Qt::Key_Up);
}

void closeShownWindows()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace ToolFixture

ToolWindowFixture::ToolWindowFixture(const QString& key)
{
    const ToolEntry* tool = Registry::tool(key);
    if (!tool)
        return;
    m_window = qobject_cast<ToolWindow*>(tool->factory());
    if (!m_window)
        return;
    m_window->show();
    m_exposed = QTest::qWaitForWindowExposed(m_window);
}

ToolWindowFixture::~ToolWindowFixture()
{
    delete m_window;
}
