/*
 * Helpers the tests share, built on the program's global database and state object. Statements go
 * through db() and run(), which fails the running test with the statement's text and the
 * database's error; insert helpers hand back the id the connection reports right after their
 * insert. Block and blockUpdates set temporary triggers that abort one kind of statement on a
 * table, and Printed takes over the registry's two print handlers for as long as it stands. The
 * widget helpers drive Qt widgets through QTest events, and waitFor runs the event loop in 10 ms
 * steps until its condition holds, the running test has failed, or nine tenths of the time limit
 * since the program's start have passed.
 */
#include "fixtures.h"

#include "boundsql.h"
#include "globals.h"
#include "modal.h"
#include "registry.h"
#include "vellumory.h"
#include "vlmtextarea.h"
#include "wayout.h"
#include "wholelines.h"
#include "wstart.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QPaintEngine>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

#include <climits>
#include <csignal>

#include <sys/prctl.h>
#include <unistd.h>

namespace fx {

DialogButton answerNamed(const QString& name)
{
    // Captions are compared exactly, so any other text (an empty one, or "save" in lower case)
    // gives Cancel.
    if (name == QLatin1String("Save"))
        return DialogButton::Action;
    if (name == QLatin1String("Discard"))
        return DialogButton::Alternate;
    return DialogButton::Cancel;
}

namespace {

void fail(const QString& why)
{
    // The failure is reported at this helper's own file and line, so the text passed in is what
    // tells which statement failed.
    QTest::qFail(qPrintable(why), __FILE__, __LINE__);
}

// Check boxes and radio buttons take clicks on their mark and caption only.
void clickMark(QAbstractButton* button)
{
    // Eight pixels in from the left edge and halfway down: a box 20 pixels high is clicked at (8,
    // 10).
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

QString blockName(const QString& when, const QString& table)
{
    // One name per kind and table: "UPDATE" on "Scenes" gives "block_UPDATEScenes", so setting the
    // same block twice makes the second CREATE TRIGGER fail the test.
    return QStringLiteral("block_") + when + table;
}

void createBlock(const QString& when, const QString& table)
{
    // A TEMP trigger belongs to this connection alone; BEFORE makes RAISE(ABORT) stop the
    // statement before it changes a row. The table name goes in unquoted.
    run(QStringLiteral("CREATE TEMP TRIGGER %1 BEFORE %2 ON main.%3 BEGIN SELECT RAISE(ABORT, 'blocked'); END")
            .arg(blockName(when, table), when, table));
}

void dropBlock(const QString& when, const QString& table)
{
    // The temp. prefix names the schema createBlock put the trigger in; dropping one that was
    // never made fails the test through run.
    run(QStringLiteral("DROP TRIGGER temp.%1").arg(blockName(when, table)));
}

} // namespace

Database& db()
{
    return *Globals::db;
}

void run(const QString& sql, const QVariantList& params)
{
    if (!db().exec(sql, params))
        fail(sql + QStringLiteral(": ") + db().lastError());
}

Rows rowsOf(const QString& sql, const QVariantList& params)
{
    // Unlike run, no error is checked here; the result's rows come back as they are.
    return db().select(sql, params).rows;
}

QVariant value(const QString& sql, const QVariantList& params)
{
    return db().selectValue(sql, params);
}

bool openCopyOfMain(const QString& path, Database& copy)
{
    // The && lets the open run only after a successful backup, so a failed backup leaves copy
    // unopened.
    return db().backupTo(path, Globals::DatabaseKey()) &&
           copy.open(path, Database::OpenMode::ExistingOnly, Globals::DatabaseKey());
}

QVariant cell(const QString& table, const QString& column, qint64 id)
{
    // Column and table are quoted as identifiers while the id is bound, so only the names are
    // spliced into the text.
    return value(QStringLiteral("SELECT %1 FROM %2 WHERE id=?").arg(quoteIdentifier(column), quoteIdentifier(table)),
                 {id});
}

void setCell(const QString& table, const QString& column, qint64 id, const QVariant& value)
{
    // An id that matches no row updates nothing, which is no error, so the test does not fail.
    run(QStringLiteral("UPDATE %1 SET %2=? WHERE id=?").arg(quoteIdentifier(table), quoteIdentifier(column)),
        {value, id});
}

qint64 addRow(const QString& table, const QString& column, const QVariant& value)
{
    run(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(quoteIdentifier(table), quoteIdentifier(column)), {value});
    // Read at once, on the same connection, before another statement can change the last inserted
    // id.
    return db().lastInsertRowId();
}

qint64 insertIdea(const QString& title, const QString& whatif)
{
    run(QStringLiteral("INSERT INTO Idea (title, whatif) VALUES (?, ?)"), {title, whatif});
    return db().lastInsertRowId();
}

qint64 addIdea(const QString& title, bool current, const QString& whatif)
{
    // addIdea("Moon", true) stores "II of Moon", "P of Moon" and a flag of 1; the state object is
    // not reread here.
    run(QStringLiteral("INSERT INTO Idea (title, whatif, incitingincident, protagonist, currentproject) "
                       "VALUES (?, ?, ?, ?, ?)"),
        {title, whatif, QStringLiteral("II of ") + title, QStringLiteral("P of ") + title, current ? 1 : 0});
    return db().lastInsertRowId();
}

void makeCurrent(qint64 id)
{
    // On a false result QVERIFY marks the test failed and returns from this function, so the
    // reload and the comparison are skipped.
    QVERIFY(Globals::vlm->dbUdateCurrentProject(id));
    Globals::ReloadVlm();
    QCOMPARE(Globals::vlm->CurrentProjectID, id);
}

void renewState()
{
    Globals::ReloadVlm();
}

Rows ideaRows()
{
    const QueryResult r = db().select(QStringLiteral("SELECT * FROM Idea ORDER BY id"));
    // The flag's position comes from the result's column names and is removed from each row, so
    // the rows compare equal whichever idea is current.
    const int flag = r.columnIndex(QStringLiteral("currentproject"));
    Rows out = r.rows;
    for (QVariantList& row : out)
        row.removeAt(flag);
    return out;
}

qint64 addScene(qint64 idea, int quadrant, int commandment, const QString& caption, int isFoolscap)
{
    run(QStringLiteral("INSERT INTO Scenes (Idea_id, Quadrants_id, FiveCommandments_id, caption, isFoolscap) "
                       "VALUES (?, ?, ?, ?, ?)"),
        {idea, quadrant, commandment, caption, isFoolscap});
    const qint64 id = db().lastInsertRowId();
    // idOrigin can only be set once the new id is known, hence the second statement.
    run(QStringLiteral("UPDATE Scenes SET idOrigin=id WHERE id=?"), {id});
    return id;
}

void setScene(qint64 scene, const QString& column, const QVariant& value)
{
    setCell(QStringLiteral("Scenes"), column, scene, value);
}

qint64 insertAvatar(qint64 idea, const QString& name, qint64 role, qint64 sex)
{
    // The age goes in as the text '40'; the want is made from the name, e.g. "Ann wants".
    run(QStringLiteral("INSERT INTO Avatar (AvatarName, AvatarRole_id, AvatarSex_id, AvatarAge, AvatarWant, Idea_id) "
                       "VALUES (?, ?, ?, '40', ?, ?)"),
        {name, role, sex, name + QStringLiteral(" wants"), idea});
    const qint64 id = db().lastInsertRowId();
    run(QStringLiteral("UPDATE Avatar SET idOrigin=id WHERE id=?"), {id});
    return id;
}

Block::Block(const QString& when, const QString& table) : m_when(when), m_table(table)
{
    // The trigger stands exactly as long as the object; copying is deleted so that it is dropped
    // only once.
    createBlock(when, table);
}

Block::~Block()
{
    dropBlock(m_when, m_table);
}

void blockUpdates(const QString& table)
{
    // Same trigger name as Block("UPDATE", table), so the two cannot both stand on one table.
    createBlock(QStringLiteral("UPDATE"), table);
}

void unblockUpdates(const QString& table)
{
    dropBlock(QStringLiteral("UPDATE"), table);
}

Writes::Writes() : start(BoundSql::updateCount())
{
}

quint64 Writes::count() const
{
    // The difference from the count taken at construction; both are unsigned.
    return BoundSql::updateCount() - start;
}

Printed::Printed()
{
    // Both handlers capture this; the destructor clears them, so they never reach a destroyed
    // Printed.
    Registry::setPrintHandler([this](const QString& title, const QString& html) {
        titles << title;
        pages << html;
    });
    // A page made in steps is made as the preview makes it, under the seam's
    // progress window; a cancelled one is no page.
    Registry::setPrintMakerHandler([this](const QString& title, const PageMaker& make) {
        const std::unique_ptr<ProgressWindow> progress = modal().progressWindow(
            nullptr, QStringLiteral("Preparing the preview …"), 0);
        progress->setValue(0);
        QString page;
        // make reports false when cancelled; then nothing is recorded, and the unique_ptr destroys
        // the progress window on every return.
        if (!make(*progress, &page))
            return;
        titles << title;
        pages << page;
    });
}

Printed::~Printed()
{
    Registry::setPrintHandler({});
    Registry::setPrintMakerHandler({});
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened reads as empty, the same as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // False both when the open fails and when fewer bytes were written than given; a partly
    // written file stays.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray withMember(const QByteArray& file, const QString& member, const QJsonValue& value)
{
    // Text that is not a JSON object gives an empty object, so the result then holds the one
    // member only.
    QJsonObject o = QJsonDocument::fromJson(file).object();
    if (value.isUndefined())
        o.remove(member);
    else
        o.insert(member, value);
    // Compact with a final newline: setting "a" to 1 in "{}" gives {"a":1} and a line end.
    return QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n';
}

QString rendered(const QString& html)
{
    QTextDocument doc;
    doc.setHtml(html);
    return doc.toPlainText();
}

namespace {

// A paint device that keeps the texts drawn on it and draws nothing.
class TextRecorder : public QPaintDevice {
public:
    explicit TextRecorder(QSize size) : m_size(size) {}
    // The engine is mutable, so this const accessor can hand out a painter engine that records
    // into it.
    QPaintEngine* paintEngine() const override { return &m_engine; }
    QList<DrawnText> texts() const { return m_engine.texts; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmWidthMM:
            // Millimetres at 96 dpi in integer arithmetic: 960 pixels are 10 inches, i.e. 254 mm.
            return m_size.width() * 254 / 960;
        case PdmHeightMM:
            return m_size.height() * 254 / 960;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        }
        // Any other metric reads as 0.
        return 0;
    }

private:
    class Engine : public QPaintEngine {
    public:
        Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState& state) override
        {
            // Only the transform is kept; drawTextItem maps each text through it.
            if (state.state() & QPaintEngine::DirtyTransform)
                m_transform = state.transform();
        }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawTextItem(const QPointF& at, const QTextItem& item) override
        {
            // at is the baseline's start: at (10, 20) with ascent 12, descent 4 and width 30 the
            // box is (10, 8, 30, 16), before the transform maps it.
            const QRectF rect(at.x(), at.y() - item.ascent(), item.width(), item.ascent() + item.descent());
            texts << DrawnText{item.text(), m_transform.mapRect(rect), item.font()};
        }
        Type type() const override { return QPaintEngine::User; }

        QList<DrawnText> texts;

    private:
        QTransform m_transform;
    };

    QSize m_size;
    mutable Engine m_engine;
};

int laidOutHeight(const QString& text, const QFont& font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLeadingIncluded(true);
    line.setLineWidth(10000);
    layout.endLayout();
    return qCeil(line.height());
}
} // namespace

QList<DrawnText> drawnTexts(QWidget* widget)
{
    TextRecorder recorder(widget->size());
    // Empty render flags draw neither the window background nor the children, so only the widget's
    // own texts are recorded.
    widget->render(&recorder, QPoint(), QRegion(), QWidget::RenderFlags());
    return recorder.texts();
}

QString tallerScript(const QFont& font)
{
    // "Xg" gives the font's own line height, with an ascender and a descender.
    const int own = laidOutHeight(QStringLiteral("Xg"), font);
    // Chinese, Japanese, Korean, and mathematical letters.
    for (const QString& letters :
         {QStringLiteral("\u5929\u5730\u7384\u9ec4"), QStringLiteral("\u3072\u3089\u304c\u306a"),
          QStringLiteral("\ud55c\uad6d\uc5b4"), QStringLiteral("\U0001D504\U0001D505\U0001D507")}) {
        // The first group that lays out strictly taller wins, so the order matters; when no group
        // does, the result is empty.
        if (laidOutHeight(letters, font) > own)
            return letters;
    }
    return {};
}

QString cutLine(const QPlainTextEdit* area)
{
    const int shown = area->viewport()->height();
    QTextDocument* doc = area->document();
    int end = 0;
    for (QTextBlock block = doc->firstBlock(); block.isValid(); block = block.next()) {
        // Lays out the block so its line count and lines can be read; the rectangle itself is not
        // used.
        doc->documentLayout()->blockBoundingRect(block);
        for (int i = 0; i < block.layout()->lineCount(); ++i) {
            QTextCursor at(block);
            at.setPosition(block.position() + block.layout()->lineAt(i).textStart());
            const QRect line = area->cursorRect(at);
            // A line is cut when it starts above the edge and ends below it: with 100 shown, a
            // line from 90 to 105 gives "90-106 of 100".
            if (line.top() < shown && line.bottom() + 1 > shown)
                return QStringLiteral("%1-%2 of %3").arg(line.top()).arg(line.bottom() + 1).arg(shown);
            end = line.bottom() + 1;
        }
    }
    const int unit = WholeLines::lineHeight(area);
    // Below the text, lines of the area's font fill down from end: shown 100, end 40, unit 16
    // leaves 60 % 16 = 12, giving "88-104 of 100".
    const int part = (shown - end) % unit;
    // Text that reaches the edge or goes past it leaves end at or above shown, and the result
    // stays empty.
    if (end < shown && part != 0)
        return QStringLiteral("%1-%2 of %3").arg(shown - part).arg(shown - part + unit).arg(shown);
    return {};
}

void type(QWidget* field, const QString& text)
{
    // A trailing newline yields an empty last line, so it still sends its Return.
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            QTest::keyClick(field, Qt::Key_Return);
        for (const QChar c : lines.at(i)) {
            // ASCII characters go as key clicks; any other character is sent as text with
            // Key_unknown, so the widget still receives it.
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
    // With everything selected one Backspace empties the field; an empty field stays empty.
    QTest::keyClick(field, Qt::Key_Backspace);
    type(field, text);
}

void retype(QPlainTextEdit* area, const QString& text)
{
    area->selectAll();
    QTest::keyClick(area, Qt::Key_Backspace);
    type(area, text);
}

void typeAtEnd(QLineEdit* field, const QString& text)
{
    QTest::keyClick(field, Qt::Key_End);
    // Unlike type, a newline is not turned into Return here.
    QTest::keyClicks(field, text);
}

void typeInto(vlmTextArea* area, const QString& text)
{
    QTest::mouseClick(area->viewport(), Qt::LeftButton);
    // The click gives the area focus; moving to the end makes the typing append wherever the click
    // landed.
    area->moveCursor(QTextCursor::End);
    type(area, text);
}

void click(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

void clickBox(QCheckBox* box)
{
    clickMark(box);
}

void clickRadio(QRadioButton* button)
{
    clickMark(button);
}

void hover(QWidget* widget)
{
    // The same point is given as local, scene and global position; only this one event is sent,
    // with no pointer move.
    QEnterEvent e(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(widget, &e);
}

void showPage(QTabWidget* tabs, int index)
{
    QTabBar* bar = tabs->tabBar();
    // Clicking the tab's centre lets the tab bar switch the page itself, as the writer's click
    // does.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

void choose(QComboBox* popup, int index)
{
    popup->setFocus();
    // Bounds the key presses (12 for five rows), so an index that cannot be reached stops the loop
    // instead of spinning.
    int guard = popup->count() * 2 + 2;
    while (popup->currentIndex() < index && guard-- > 0)
        QTest::keyClick(popup, Qt::Key_Down);
    while (popup->currentIndex() > index && guard-- > 0)
        QTest::keyClick(popup, Qt::Key_Up);
}

void pickRow(QComboBox* popup, int row)
{
    popup->showPopup();
    QAbstractItemView* list = popup->view();
    // The row is only made current in the list; Return then picks it, so the rows between are not
    // chosen.
    list->setCurrentIndex(popup->model()->index(row, 0));
    QTest::keyClick(list, Qt::Key_Return);
}

void pickRow(QComboBox* popup, const QString& text)
{
    // findText matches exactly and case-sensitively by default.
    const int row = popup->findText(text);
    if (row < 0)
        fail(QStringLiteral("no row \"%1\" in %2").arg(text, popup->objectName()));
    else
        pickRow(popup, row);
}

QStringList rowTexts(const QComboBox* popup)
{
    QStringList out;
    for (int i = 0; i < popup->count(); ++i)
        out << popup->itemText(i);
    return out;
}

QStringList rowTexts(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

QTreeWidgetItem* rowOf(const QTreeWidget* list, qint64 tag)
{
    // Only top-level rows are searched, by the UserRole data of column 0; the first match is
    // returned.
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->data(0, Qt::UserRole).toLongLong() == tag)
            return list->topLevelItem(i);
    return nullptr;
}

bool clickRow(QTreeWidget* list, qint64 tag, Qt::KeyboardModifiers modifiers)
{
    QTreeWidgetItem* item = rowOf(list, tag);
    if (!item) {
        fail(QStringLiteral("no row tagged %1 in %2").arg(tag).arg(list->objectName()));
        return false;
    }
    // Scrolling first puts the row inside the viewport, so its rectangle's centre is where the
    // click lands.
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, list->visualItemRect(item).center());
    return true;
}

bool activate(QWidget* widget)
{
    QWidget* window = widget->window();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

void closeShownWindows()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible())
            continue;
        if (auto* start = qobject_cast<wStart*>(w)) {
            // Its close alone would be the writer's Quit.
            const WayOut::Decided closing(start);
            start->close();
        } else
            w->close();
    }
    // Runs the deferred deletions posted by the closes now rather than on the next event loop
    // pass.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

namespace {
// Counts from the program's start, as the test's time limit does.
const QElapsedTimer g_sinceStart = [] {
    // Initialised during static initialisation, so the clock starts before main runs.
    QElapsedTimer clock;
    clock.start();
    return clock;
}();

// When a wait gives up: a tenth of the time limit before the program's time
// limit (VLM_TEST_TIMEOUT seconds, which the test list also gives the
// framework as the limit of a test function).
qint64 netMs()
{
    bool ok = false;
    const qint64 limit = qEnvironmentVariableIntValue("VLM_TEST_TIMEOUT", &ok);
    // VLM_TEST_TIMEOUT=60 gives 54000 ms; unset, unreadable, zero or negative gives 300 s, i.e.
    // 270000 ms.
    return (ok && limit > 0 ? limit : 300) * 1000 * 9 / 10;
}
} // namespace

bool waitFor(const char* what, const std::function<bool()>& done)
{
    const qint64 net = netMs();
    // done is checked before any wait, so a condition that already holds returns true without
    // processing events.
    while (!done()) {
        if (QTest::currentTestFailed())
            return false;
        if (g_sinceStart.elapsed() >= net) {
            qWarning("Gave up waiting for %s after %.1f s of the program, shortly before its time limit", what,
                     double(g_sinceStart.elapsed()) / 1000);
            return false;
        }
        QTest::qWait(10);
    }
    return true;
}

bool waitForTimeout(QTimer* timer)
{
    int fired = 0;
    // Connected after the timer's own handlers, so they run first on the timeout; the connection
    // is removed before return because the lambda holds a reference to a local.
    const QMetaObject::Connection counting = QObject::connect(timer, &QTimer::timeout, [&fired] { ++fired; });
    const bool came = waitFor("the timer", [&fired] { return fired > 0; });
    QObject::disconnect(counting);
    return came;
}

bool waitForEnd(QProcess& child)
{
    return waitFor("the child's end", [&child] { return child.state() == QProcess::NotRunning; });
}

QString childReport(QProcess& child)
{
    QString state;
    // Running is checked first, since exit status and code are only meaningful after the end.
    if (child.state() != QProcess::NotRunning)
        state = QStringLiteral("still running");
    else if (child.exitStatus() == QProcess::CrashExit)
        state = QStringLiteral("crashed");
    else
        state = QStringLiteral("ended with code %1").arg(child.exitCode());
    const QProcess::ProcessChannel reading = child.readChannel();
    QByteArray said;
    for (const QProcess::ProcessChannel channel : {QProcess::StandardOutput, QProcess::StandardError}) {
        child.setReadChannel(channel);
        // peek leaves the output unread; standard output comes before standard error, and only the
        // last 4000 bytes are shown.
        said += child.peek(child.bytesAvailable());
    }
    // Restores the channel the caller was reading.
    child.setReadChannel(reading);
    return QStringLiteral("%1 %2, having said:\n%3")
        .arg(child.program(), state, QString::fromLocal8Bit(said.right(4000)));
}

void endsWithTheTest(QProcess& child, std::function<void()> more)
{
    // Taken in the test's process, before the fork, so the child can compare it with its own
    // parent.
    const pid_t parent = ::getpid();
    child.setChildProcessModifier([parent, more = std::move(more)] {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The death signal only covers a parent that goes after prctl; one gone already has left
        // the child reparented, so its parent id differs and it exits.
        if (::getppid() != parent)
            ::_exit(1);
        // Ignored signal dispositions survive exec, so these are reset to default for the child
        // program.
        for (const int signal : {SIGINT, SIGTERM, SIGHUP})
            ::signal(signal, SIG_DFL);
        if (more)
            more();
    });
}

QStringList everythingIn(const QString& folder)
{
    QStringList found;
    // Hidden and system entries and every subfolder are included; sorting makes the list
    // independent of the iteration order.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found << QDir(folder).relativeFilePath(it.next());
    found.sort();
    return found;
}

QStringList processesIn(const QString& folder)
{
    const QByteArray in = "TMPDIR=" + QFile::encodeName(folder);
    QStringList found;
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile file(QStringLiteral("/proc/%1/environ").arg(pid));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& entry : file.readAll().split('\0'))
            if (entry == in || entry.startsWith(in + '/'))
                found << pid;
    }
    return found;
}

QString pathLayoutFault(const QStringList& lines, const QString& path, bool fitsALine)
{
    const QString text = lines.join(QString());
    const QString shown = lines.join(QLatin1Char('|'));
    const qsizetype start = text.indexOf(path);
    if (start < 0)
        return QStringLiteral("the path is not in the text: ") + shown;
    const qsizetype end = start + path.size();
    // The first place a break may follow: after the leading "/" or "~/". For "/home/a" at 4, lead
    // is 5 and a break at 5 is rejected.
    const qsizetype lead = start + (path.startsWith(QLatin1Char('~')) ? 2 : 1);
    int inside = 0;
    qsizetype at = 0;
    // at is where each line but the last ends in the joined text, i.e. a break; with "see /home/"
    // and "a/b" the break is at 10, inside 4..13, after a "/".
    for (const QString& line : lines.mid(0, lines.size() - 1)) {
        at += line.size();
        if (at <= start || at >= end)
            continue;
        ++inside;
        if (text[at - 1] != QLatin1Char('/') || at <= lead)
            return QStringLiteral("the path breaks elsewhere than after a \"/\": ") + shown;
    }
    // A path that fits must have no break inside it; a longer one needs at least one.
    if (fitsALine && inside > 0)
        return QStringLiteral("the path fits a line but is broken: ") + shown;
    if (!fitsALine && inside == 0)
        return QStringLiteral("the path is wider than a line but stands on one: ") + shown;
    return {};
}

} // namespace fx
