/*
 * Helpers shared by the dictionary windows: they split an item tag "name@id", open either the
 * new-entry editor or a search window for a picked hit, and set up, center and label windows.
 */
#include "dictionaryitem.h"

#include "dlgdictedit.h"
#include "formparts.h"
#include "formstyle.h"
#include "modal.h"
#include "wholelines.h"
#include "wsearch.h"
#include "wsearchresults.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

// A tag without '@' gives the whole tag and id 0, and "db@-1" gives "db" and -1. Text after '@'
// that is no number also gives 0, since toLongLong returns 0 on failure.
DictionaryItemId ParseDictionaryItemId(const QString& tag)
{
    const qsizetype at = tag.indexOf(QLatin1Char('@'));
    if (at < 0)
        return {tag, 0};
    return {tag.left(at), tag.mid(at + 1).trimmed().toLongLong()};
}

void OpenNewEntryEditor(QWidget* parent)
{
    auto* editor = new dlgDictEdit(parent);
    editor->setFld(dlgDictEdit::NewEntryKey());
    modal().execDialog(editor);
    // The editor is deleted through the event loop only after the modal run has returned.
    editor->deleteLater();
}

wSearch* OpenDictionaryHit(const QString& tag, QWidget* editorParent)
{
    if (ParseDictionaryItemId(tag).isNewEntry()) {
        OpenNewEntryEditor(editorParent);
        return nullptr;
    }
    // The window has no parent, so it is a top-level window that shows without blocking.
    auto* window = new wSearch;
    window->setId(tag);
    window->show();
    return window;
}

void ShowSearchResults(const QString& text)
{
    wSearchResults::shared()->ShowResults(text);
}

void SetUpWindow(QWidget* window, const QString& name, const QString& title, QSize size, QSize minimum)
{
    window->setObjectName(name);
    window->setWindowTitle(title);
    window->setMinimumSize(minimum);
    FormStyle::fillWhite(window);
    window->resize(size);
    // The window is sized before keep, so that the first fitting starts from this size.
    WholeLines::keep(window);
}

void CenterOnMainScreen(QWidget* window)
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect r = window->frameGeometry();
        // Centers the frame, title bar included, in the primary screen's available area. Without a
        // primary screen, the window stays where it is.
        r.moveCenter(screen->availableGeometry().center());
        window->move(r.topLeft());
    }
}

QLabel* MakeWindowLabel(QWidget* parent, const char* name, const QString& text, int pointSize, bool bold)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setFont(FormStyle::font(label->font(), pointSize, bold));
    FormParts::textColour(label, Qt::black);
    return label;
}
