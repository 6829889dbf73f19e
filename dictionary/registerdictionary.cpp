/*
 * Connects the dictionary windows and the print preview to the shell's Registry: one services
 * object for the dictionary and two print handlers, each opening a preview.
 */
#include "registerdictionary.h"

#include "ctsearch.h"
#include "dictionaryitem.h"
#include "printpreview.h"
#include "registry.h"
#include "wsearch.h"
#include "wsearchresults.h"

namespace {

class Dictionary : public DictionaryServices {
public:
    SearchField* createSearchField(QWidget* parent) override { return new ctSearch(parent); }
    QWidget* openEntry(const QString& itemId) override { return OpenDictionaryHit(itemId, nullptr); }
    void createEntry(QWidget* parent) override { OpenNewEntryEditor(parent); }
    QWidget* showSearchResults(const QString& text) override
    {
        wSearchResults* results = wSearchResults::shared();
        results->ShowResults(text);
        return results;
    }
};

} // namespace

void registerDictionary()
{
    // It is static, so the pointer handed to the Registry stays valid for the whole run.
    static Dictionary services;
    Registry::setDictionary(&services);
    // The handlers drop the returned window; it deletes itself when closed.
    Registry::setPrintHandler([](const QString& caption, const QString& page) { OpenPrintPreview(caption, page); });
    Registry::setPrintMakerHandler(
        [](const QString& caption, const PageMaker& make) { OpenPrintPreview(caption, make); });
}
