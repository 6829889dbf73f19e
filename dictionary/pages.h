#pragma once
// What every page of the program shares: the style block, the credit footer,
// the empty page, the explanation page template, the fallback text and the
// rules by which a template is filled. Pages are built anew each time.
// Templates are text files in the resources folder's "templates" folder.

#include <QString>

namespace Pages {

// The text of templates/<name>.html, read once as UTF-8 and kept. A missing
// file is logged and gives an empty text.
const QString& Template(const QString& name);

// The one style element that replaces "@css" in every page.
const QString& StyleBlock();
// The closing lines that replace "@copyright" on summary pages.
const QString& CreditFooter();
// What a view shows when it has no page.
const QString& EmptyPage();
// Skeleton of the explanation panel's pages: "@css", "@caption", "@content".
const QString& ExplanationTemplate();
// Shown in place of a missing or empty value where a page asks for it.
const QString& NoData();

// Replaces the first occurrence of a placeholder; later ones stay.
QString ReplaceFirst(const QString& page, const QString& placeholder, const QString& value);
// Every line end (CR LF, CR or LF) becomes one "<br>". Nothing is escaped.
QString LineEndsToBr(const QString& text);
// The value, or the fallback text when it is empty.
QString OrNoData(const QString& value);

// Fills a template by the common rules: "@css" goes first (in the
// constructor), then the page's own placeholders in the caller's order, each
// at its first occurrence in the text as the earlier replacements left it;
// values go in unescaped. A page with "@copyright" ends with footer().
class PageBuilder {
public:
    explicit PageBuilder(const QString& pageTemplate);

    // A one-line value as it is.
    PageBuilder& set(const QString& placeholder, const QString& value);
    // A value that may span lines: line ends become "<br>".
    PageBuilder& setText(const QString& placeholder, const QString& value);
    // A one-line value, or the fallback text when it is empty.
    PageBuilder& setOrNoData(const QString& placeholder, const QString& value);
    // A multi-line value, or the fallback text when it is empty.
    PageBuilder& setTextOrNoData(const QString& placeholder, const QString& value);
    // The one kind of placeholder that stands at several places of its page.
    PageBuilder& setEverywhere(const QString& placeholder, const QString& value);
    // The last replacement of a summary page: the credit footer.
    PageBuilder& footer();

    const QString& page() const { return m_page; }
    operator QString() const { return m_page; }

private:
    QString m_page;
};

// The text that names the running operating system and its version.
QString SystemVersionText();
// Lets a test pretend another system; an empty text restores the real one.
void SetSystemVersionTextForTesting(const QString& text);
// Views defer loading pages by one second where this holds.
bool RunsOnWindows();

} // namespace Pages
