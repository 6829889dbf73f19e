#pragma once
// Types of the utility routines, the calendar export and the list filling.
#include "modal.h"
#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QStringList>
#include <QVariantMap>
class QComboBox;
class QImage;
class QTreeWidget;
struct QueryResult;
#include <QString>

// The utility object of the application shell; one instance in Globals::mf.
class MyFunctions {
public:
    // Picture fitting and small general routines.
    // Fits a picture into a box without enlarging it; a picture strictly
    // inside the box comes back as it is. A null picture gives a null one.
    QImage ImgScale(const QImage& picture, int width, int height) const;
    // "Min", "Max", "Mid" (the mean) and "Sum" of a list; no keys when empty.
    QVariantMap ArrDiscovery(const QList<qint64>& values) const;
    // Similarity of the longest words of two texts, 0 to 100.
    double SimilarScore(const QString& first, const QString& second) const;
    // The shape DD.MM.YYYY: ten characters, points at positions 3 and 6.
    bool IsDate(const QString& text) const;
    // A number written in its plain form ("42", not "042" or "4.50").
    bool IsNumber(const QVariant& value) const;
    // Whether the maker's web host answers over HTTPS.
    bool IsConnected() const;
    // The body of an https page, or the empty text.
    QString GetHTML(const QString& url) const;
    // Waits a number of ticks (sixtieths of a second) without processing events.
    void Wait(qint64 ticks) const;

    // Calendar export.
    // Appointment lines (tab-separated: start, end, title, place, description,
    // category, id) as a calendar file; see the implementation for the modes.
    QString ExportICS(const QStringList& lines, const QString& calendarName, const QString& mode) const;
    QString TransformICS(const QString& sqlDate) const;
    QString WordWrapICS(const QString& text) const;
    int GetNthWeekOfMonth(const QDateTime& date) const;
    QDateTime GetNthWeekdayOfMonth(const QDateTime& date, const QDateTime& target) const;

    // Record-set export and list filling.
    void ExportRS2CSV(const QueryResult& rs, const QString& name) const;
    void ExportTextdatei(const QString& text, const QString& defaultName) const;
    void PopulateListBox(QTreeWidget* listBox, const QueryResult* rs, int tagField) const;
    void PopulatePopup(QComboBox* popup, const QueryResult* rs, qint64 select, const QString& fixedRows) const;
    int LookupPopup(const QComboBox* popup, const QString& text) const;
    QString SetCBState(bool state, qint64 position, const QString& flags) const;
    DialogButton MsgDlg(const QString& actionCaption, const QString& alternateCaption, const QString& message,
                        const QString& explanation) const;
    // The default name of a tab-separated export: "TP ", the name, ".txt".
    QString ExportFileName(const QString& name) const;
    // A name with the characters a file name cannot hold removed.
    static QString SafeFileName(const QString& name, const QString& replacement);
    // The proposed name of an exchange file: head, the title, "' ", the
    // locale's short date, " ", hour-minute-second without leading zeros,
    // ".js". Characters a file name cannot hold (path separators among them,
    // which short dates often contain) become "-", and the title is shortened
    // so the name stays within 255 bytes.
    // Where a save dialog proposes a file of this name: the writer's documents folder.
    static QString InDocuments(const QString& fileName);
    static QString ExchangeFileName(const QString& head, const QString& title, const QDateTime& when,
                                    const QLocale& locale = QLocale());

    // Reversible scrambler: three decimal digits per character.
    QString DecryptF(const QString& text) const;
    QString EncryptF(const QString& text) const;
    QString AddNull(qint64 number, int width) const;
    // Converts a date between YYYY-MM-DD and DD.MM.YYYY (either way, a two-digit
    // year gets "20" in front); "" when the text fits neither form. Only the
    // pieces are reordered: nothing checks that they are digits or a real date.
    QString TransformDate(const QString& text) const;
    // The platform's abbreviated date for a locale: its long form without the
    // weekday and with short month names ("Mar 5, 2024", "5. März 2024").
    static QString AbbreviatedDate(const QDate& date, const QLocale& locale);
};
