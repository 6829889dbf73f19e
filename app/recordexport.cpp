// Record-set export and list filling of the utility object.

#include "apperror.h"
#include "charescape.h"
#include "database.h"
#include "globals.h"
#include "myfunctions.h"

#include <QComboBox>
#include <QDir>
#include <QSaveFile>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QTreeWidget>

namespace {

const QString kEol = QStringLiteral("\n");

// Falls back to the bare file name when the system names no documents folder.
QString suggestedPath(const QString& fileName)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return folder.isEmpty() ? fileName : QDir(folder).filePath(fileName);
}

// Null or invalid values give an empty cell; byte arrays are read as UTF-8.
QString textForm(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return {};
    if (v.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(v.toByteArray());
    return v.toString();
}

// One cell of the tab-separated file. A tab or a line end inside a value would
// break the row apart, so they are written as \t, \n and \r, and a backslash
// as \\ so that the file still reads back unambiguously.
QString tsvField(const QString& text)
{
    // Trimmed before escaping, so leading and trailing spaces are lost; for example a value
    // holding a tab between a and b is written as a, backslash, t, b.
    return escapeChars(text.trimmed(), {{u'\\', QLatin1StringView("\\\\")},
                                        {u'\t', QLatin1StringView("\\t")},
                                        {u'\n', QLatin1StringView("\\n")},
                                        {u'\r', QLatin1StringView("\\r")}});
}

void writeWhole(const QString& path, const QByteArray& bytes)
{
    // Written beside the target and renamed over it, so a failed write never
    // leaves half a file under the chosen name.
    QSaveFile file(path);
    // Any step failing throws AppError with the path and Qt's error text.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw AppError(("Can't write the file " + path + ": " + file.errorString()).toStdString());
}

} // namespace

QString MyFunctions::SafeFileName(const QString& name, const QString& replacement)
{
    QString out;
    for (QChar c : name) {
        // Control characters and the characters reserved in file names on common systems are each
        // replaced by the whole replacement string.
        if (c.unicode() < 0x20 || QStringLiteral("/\\:*?\"<>|").contains(c))
            out += replacement;
        else
            out += c;
    }
    return out;
}

QString MyFunctions::ExportFileName(const QString& name) const
{
    // For example the name "a/b" gives "TP a-b.txt".
    return QStringLiteral("TP ") + SafeFileName(name, QStringLiteral("-")) + QStringLiteral(".txt");
}

void MyFunctions::ExportRS2CSV(const QueryResult& rs, const QString& name) const
{
    const QString fileName = ExportFileName(name);
    const QString path = modal().saveFileName(nullptr, QString(), suggestedPath(fileName),
                                              QStringLiteral("Text (*.txt)"));
    // An empty path writes nothing and shows no message.
    if (path.isEmpty())
        return;
    // The file starts with its own name and an empty line, then a header row with each column's
    // first letter upper-cased, then one tab-separated line per row.
    QString text = fileName + kEol + kEol;
    QStringList heads;
    for (const QString& column : rs.columns)
        heads << tsvField(column.left(1).toUpper() + column.mid(1));
    text += heads.join(QLatin1Char('\t')) + kEol;
    for (const QVariantList& row : rs.rows) {
        QStringList cells;
        for (const QVariant& v : row)
            cells << tsvField(textForm(v));
        text += cells.join(QLatin1Char('\t')) + kEol;
    }
    writeWhole(path, text.toUtf8());
}

void MyFunctions::ExportTextdatei(const QString& text, const QString& defaultName) const
{
    const QString path = modal().saveFileName(nullptr, QString(), suggestedPath(defaultName), QString());
    // Unlike ExportRS2CSV, an empty path shows an error box.
    if (path.isEmpty()) {
        Globals::PlainBox(QStringLiteral("Fehler: Kann Datei nicht schreiben!"));
        return;
    }
    writeWhole(path, text.toUtf8());
}

void MyFunctions::PopulateListBox(QTreeWidget* listBox, const QueryResult* rs, int tagField) const
{
    listBox->clear();
    if (!rs)
        return;
    const int columns = listBox->columnCount();
    for (const QVariantList& row : rs->rows) {
        auto* item = new QTreeWidgetItem(listBox);
        int column = 0;
        // Fields are numbered from 1; at most one more field than there are columns is read,
        // enough to fill every column when one field is the tag. With two columns, tagField 1 and
        // the row (7, "a", "b", "c"), 7 becomes the tag, "a" and "b" the columns, and "c" is not
        // read.
        const int last = std::min(int(row.size()), columns + 1);
        for (int field = 1; field <= last; ++field) {
            const QVariant& v = row.at(field - 1);
            // The tag goes to column 0's user role; a tagField outside the row stores no tag.
            if (field == tagField) {
                item->setData(0, Qt::UserRole, v);
            } else {
                if (column < columns)
                    item->setText(column, textForm(v));
                ++column;
            }
        }
    }
}

void MyFunctions::PopulatePopup(QComboBox* popup, const QueryResult* rs, qint64 select, const QString& fixedRows) const
{
    // Filled silently: a popup that Qt fills selects its first row by itself.
    const QSignalBlocker blocker(popup);
    popup->clear();
    int selected = -1;
    if (!rs) {
        Globals::PlainBox(QStringLiteral("Achtung: Recordset konnte nicht geladen werden!"));
    } else {
        // Each '#'-separated part becomes a row tagged -1, before the record rows; with no record
        // set none are added.
        if (!fixedRows.isEmpty())
            for (const QString& part : fixedRows.split(QLatin1Char('#')))
                popup->addItem(part, qint64(-1));
        for (const QVariantList& row : rs->rows) {
            const QVariant tag = row.value(0);
            popup->addItem(textForm(row.value(1)), tag);
            // A negative select matches nothing; with duplicate tags the last matching row is
            // selected.
            if (select >= 0 && Globals::RowTagValue(tag) == select)
                selected = popup->count() - 1;
        }
    }
    // With fixed rows and no match, the first row is chosen; otherwise -1 leaves the popup without
    // a selection.
    if (!fixedRows.isEmpty() && selected < 0 && popup->count() > 0)
        selected = 0;
    popup->setCurrentIndex(selected);
}

int MyFunctions::LookupPopup(const QComboBox* popup, const QString& text) const
{
    // The first row whose text matches regardless of case; -1 when none does.
    for (int i = 0; i < popup->count(); ++i)
        if (popup->itemText(i).compare(text, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Positions count from 1; for example state false at position 3 on "1010" gives "10" + "0" + "0" =
// "1000".
QString MyFunctions::SetCBState(bool state, qint64 position, const QString& flags) const
{
    // A position before the first changes nothing.
    if (position < 1)
        return flags;
    const QString flag = state ? QStringLiteral("1") : QStringLiteral("0");
    if (position == 1)
        return flag + flags.mid(1);
    if (position == flags.size())
        return flags.left(flags.size() - 1) + flag;
    // A position past the end appends the flag: position 6 on "1010" gives "10100".
    return flags.left(position - 1) + flag + flags.mid(position);
}

DialogButton MyFunctions::MsgDlg(const QString& actionCaption, const QString& alternateCaption, const QString& message,
                                 const QString& explanation) const
{
    MessageDialogSpec spec;
    spec.caution = true;
    spec.message = message;
    spec.explanation = explanation;
    spec.actionCaption = actionCaption;
    spec.alternateCaption = alternateCaption;
    // The cancel button shows only when there is no alternate button.
    spec.cancelVisible = alternateCaption.isEmpty();
    return modal().messageDialog(spec);
}
