#include "cthtml.h"

#include "clicklabel.h"
#include "database.h"
#include "dlgdictedit.h"
#include "formparts.h"
#include "formstyle.h"
#include "globals.h"
#include "htmlview.h"
#include "modal.h"
#include "pages.h"
#include "unstoredvalue.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QString kSeparator = QStringLiteral("||");

// A failed query adds its message to `errors` (once) and reads nothing.
void readDictionary(const std::shared_ptr<Database>& db, const QString& key, bool withSource, QString& caption,
                    QString& content, QString& source, QStringList& errors)
{
    if (!db || !db->isOpen())
        return;
    const QueryResult r = db->select(QStringLiteral("SELECT * FROM dictionary WHERE fldName=?"), {key});
    if (!r.ok) {
        if (!errors.contains(r.error))
            errors << r.error;
        return;
    }
    // Several rows cannot answer in the dictionary files; elsewhere the last one wins.
    for (int i = 0; i < r.size(); ++i) {
        if (withSource)
            source = r.text(i, QStringLiteral("source"));
        caption = r.text(i, QStringLiteral("caption"));
        content = r.text(i, QStringLiteral("content"));
    }
}

// While a text the writer typed waits unstored, its box has said why and
// every window goes on at full speed: a lookup in the main database then
// waits for no lock that another program holds, and says no such lock again.
std::shared_ptr<Database> mainDbWithoutLockWait()
{
    return UnstoredValue::anyKept() ? Globals::db : nullptr;
}
} // namespace

ctHTML::ctHTML(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ctHTML"));
    setFocusPolicy(Qt::NoFocus);
    FormStyle::fillWhite(this);
    resize(465, 656);

    // Rounded white card with a thin black border behind the panel's controls.
    Rectangle1 = new RoundedFrame(Qt::black, Qt::white, this);
    Rectangle1->setObjectName(QStringLiteral("Rectangle1"));
    m_anchors.add(Rectangle1, QRect(0, 0, 464, 656), Anchors::All);

    html = new HtmlView(this);
    html->setObjectName(QStringLiteral("html"));
    html->setFrameShape(QFrame::NoFrame);
    m_anchors.add(html, QRect(20, 52, 424, 562), Anchors::All);

    lblExplanation = new QLabel(QStringLiteral("For explanations move your mouse over the areas."), this);
    lblExplanation->setObjectName(QStringLiteral("lblExplanation"));
    FormParts::textColour(lblExplanation, QColor(0x92, 0x92, 0x92));
    m_anchors.add(lblExplanation, QRect(20, 20, 390, 20), Anchors::Left | Anchors::Top);

    btnDictEdit = new QPushButton(QStringLiteral("Edit ..."), this);
    btnDictEdit->setObjectName(QStringLiteral("btnDictEdit"));
    m_anchors.add(btnDictEdit, QRect(364, 626, 80, 20), Anchors::Right | Anchors::Bottom);

    auto* closeCross = new ClickLabel(QStringLiteral("✕"), this);
    lblClose = closeCross;
    lblClose->setObjectName(QStringLiteral("lblClose"));
    lblClose->setAlignment(Qt::AlignRight | Qt::AlignTop);
    FormParts::textColour(lblClose, Qt::black);
    connect(closeCross, &ClickLabel::Pressed, this, [this] { emit CloseExplanation(); });
    m_anchors.add(lblClose, QRect(411, 15, 30, 30), Anchors::Right | Anchors::Top);

    btnPrint = new QPushButton(QStringLiteral("Print!"), this);
    btnPrint->setObjectName(QStringLiteral("btnPrint"));
    m_anchors.add(btnPrint, QRect(20, 626, 80, 20), Anchors::Left | Anchors::Bottom);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(1000);

    btnDictEdit->hide();
    lblClose->hide();
    btnPrint->hide();

    setTabOrder(html, btnDictEdit);
    setTabOrder(btnDictEdit, btnPrint);

    connect(btnDictEdit, &QPushButton::clicked, this, &ctHTML::btnDictEdit_Pressed);
    connect(btnPrint, &QPushButton::clicked, this, &ctHTML::btnPrint_Pressed);
    connect(Timer1, &QTimer::timeout, this, &ctHTML::Timer1_Action);

    html->loadPage(Pages::EmptyPage());
}

void ctHTML::setShowCloseButton(bool show)
{
    bShowCloseButton = show;
    if (!show)
        lblClose->hide();
}

void ctHTML::setFld(const QString& key)
{
    mfld = key;
    btnDictEdit->setVisible(!key.isEmpty());
    btnPrint->setVisible(!key.isEmpty());
    if (bShowCloseButton)
        lblClose->setVisible(!key.isEmpty());

    if (key.isEmpty()) {
        // The previous page stays on Windows until the timer loads the empty one.
        if (Pages::RunsOnWindows())
            Timer1->start();
        else
            LoadHTML();
        return;
    }

    const qsizetype sep = key.indexOf(kSeparator);
    if (sep < 0) {
        HTMLCode = GetDictItem(key);
    } else {
        btnDictEdit->hide();
        if (key.left(sep) == QLatin1String("html"))
            HTMLCode = key.mid(sep + kSeparator.size());
        else
            HTMLCode = GetTableItem(key);
    }
    html->loadPage(HTMLCode);
}

void ctHTML::LoadHTML()
{
    if (!mfld.isEmpty())
        setFld(mfld);
    else
        html->loadPage(Pages::EmptyPage());
}

QString ctHTML::GetDictItem(const QString& key)
{
    QString caption, content, source, unused;
    QStringList errors;
    {
        const NoLockWait quick(mainDbWithoutLockWait());
        readDictionary(Globals::db, key, true, caption, content, source, errors);
    }
    readDictionary(Globals::dbs, key, false, caption, content, unused, errors);
    // The writer's own entries never replace a built-in one.
    if (content.isEmpty())
        readDictionary(Globals::dbu, key, false, caption, content, unused, errors);
    reportLookup(key, errors);

    if (content.isEmpty()) {
        btnDictEdit->hide();
        btnPrint->hide();
        lblClose->hide();
        return Pages::EmptyPage();
    }
    if (!source.isEmpty())
        content += QStringLiteral("<hr>") + source;
    // An explanation entry is HTML by design, its caption too.
    return Pages::PageBuilder(Pages::ExplanationTemplate())
        .setHtml(QStringLiteral("@caption"), caption)
        .setHtml(QStringLiteral("@content"), content);
}

const QStringList& ctHTML::PageTables()
{
    static const QStringList tables{QStringLiteral("CharacterGoal"), QStringLiteral("CharacterArchetype"),
                                    QStringLiteral("CharacterMethodology")};
    return tables;
}

QString ctHTML::GetTableItem(const QString& key)
{
    const QStringList fields = key.split(kSeparator);
    const QString table = fields.value(1);
    // The name comes from data: only the tables with a page reach SQL text.
    if (!PageTables().contains(table)) {
        Globals::PlainBox(QStringLiteral("Ooops - I don't know this: ") + table);
        return {};
    }
    const qint64 id = fields.value(0).trimmed().toLongLong();
    if (!Globals::db || !Globals::db->isOpen())
        return {};
    const NoLockWait quick(mainDbWithoutLockWait());
    const QueryResult r = Globals::db->select(
        QStringLiteral("SELECT * FROM ") + quoteIdentifier(table) + QStringLiteral(" WHERE id=?"), {id});
    reportLookup(key, r.ok ? QStringList() : QStringList{r.error});
    if (!r.ok)
        return {};
    QString page;
    for (int i = 0; i < r.size(); ++i)
        page = GetTableItemHTML(fields, r, i);
    return page;
}

QString ctHTML::GetTableItemHTML(const QStringList& fields, const QueryResult& rows, int row)
{
    const QString table = fields.value(1);
    const auto col = [&](const char* name) { return rows.text(row, QString::fromLatin1(name)); };

    QString heading = col("caption") + QStringLiteral(" archetype");
    QString body = QStringLiteral("<p>") + Pages::LineEndsToBr(col("description")) + QStringLiteral("</p>");

    if (table == QLatin1String("CharacterGoal")) {
        // Heading and description only.
    } else if (table == QLatin1String("CharacterArchetype")) {
        const QString alternate = col("captionalternate");
        if (!alternate.isEmpty())
            heading += QStringLiteral(" (") + alternate + QStringLiteral(")");
        body += QStringLiteral("<p>Inciting Incident: ") + col("incitingincident") + QStringLiteral("<br>Level 1: ") +
                col("level1") + QStringLiteral("<br>Level 2: ") + col("level2") + QStringLiteral("<br>Level 3: ") +
                col("level3") + QStringLiteral("<br>Shadow: ") + col("shadow") + QStringLiteral("</p>");
        body += QStringLiteral("<p>Examples: ") + col("examples") + QStringLiteral("</p>");
    } else if (table == QLatin1String("CharacterMethodology")) {
        body += col("source");
    } else {
        Globals::PlainBox(QStringLiteral("Ooops - I don't know this: ") + table);
        return {};
    }
    // Reference rows of the explanation panel carry HTML, as entries do.
    return Pages::PageBuilder(Pages::ExplanationTemplate())
        .setHtml(QStringLiteral("@caption"), heading)
        .setHtml(QStringLiteral("@content"), body);
}

void ctHTML::reportLookup(const QString& key, QStringList errors)
{
    if (UnstoredValue::anyKept())
        errors.removeIf([](const QString& e) { return Database::isLocked(e); });
    if (errors.isEmpty()) {
        m_reported.remove(key);
        return;
    }
    QStringList lines;
    for (const QString& e : errors)
        lines << QStringLiteral("Error: ") + e;
    const QString text = lines.join(QLatin1Char('\n'));
    // Keys are raised on hover: the box's own OK click over the panel raises
    // the same key again, and the same failure must not come back each time.
    if (m_reported.value(key) == text)
        return;
    m_reported.insert(key, text);
    Globals::PlainBox(text);
}

void ctHTML::dlgDictClose()
{
    setFld(mfld);
}

void ctHTML::btnDictEdit_Pressed()
{
    QPointer<dlgDictEdit> editor = new dlgDictEdit(this);
    editor->setProperty("fld", mfld);
    modal().execDialog(editor);
    // The editor has closed, saved or not: show what the databases now hold.
    dlgDictClose();
    if (editor)
        editor->deleteLater();
}

void ctHTML::btnPrint_Pressed()
{
    Globals::CallPrint(QStringLiteral("Print preview"), HTMLCode);
}

void ctHTML::Timer1_Action()
{
    LoadHTML();
}

void ctHTML::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_anchors.apply(size());
}
