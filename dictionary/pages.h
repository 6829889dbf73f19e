#pragma once
// What every page of the program shares: the style block, the credit footer,
// the empty page, the explanation page template, the fallback text and the
// rules by which a template is filled. Pages are built anew each time.
// Templates are text files in the resources folder's "templates" folder.

#include <QList>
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

// Plain text made safe for a page and for an attribute value in either
// quotes: "&", "<", ">", '"' and "'" become entities.
QString Escape(const QString& text);
// Every line end (CR LF, CR or LF) becomes one "<br>". Nothing is escaped:
// for text that is HTML already.
QString LineEndsToBr(const QString& text);
// Plain text that may span lines, as a page shows it: escaped, then every
// line end becomes "<br>".
QString TextToHtml(const QString& text);
// The value, or the fallback text when it is empty.
QString OrNoData(const QString& value);

// One value for a placeholder. A value fills the placeholder's next
// occurrence; a value "everywhere" fills every occurrence.
struct Fill {
    QString placeholder;
    QString value;
    bool everywhere = false;
};

// Fills a text in one pass from left to right: where several placeholders
// start at one place the longest wins, and an inserted value is never
// scanned again, so a value can't take another placeholder's place.
// Placeholders without a value stay as they are. Values go in as given.
QString FillOnce(const QString& text, const QList<Fill>& fills);

// Fills a page template in one pass (see FillOnce): "@css" takes the style
// block, each other placeholder its value. Plain text is escaped; only
// setHtml() and footer() put HTML in as it is. A page with "@copyright" ends
// with footer().
class PageBuilder {
public:
    explicit PageBuilder(const QString& pageTemplate);

    // A one-line plain text.
    PageBuilder& set(const QString& placeholder, const QString& value);
    // A plain text that may span lines: line ends become "<br>".
    PageBuilder& setText(const QString& placeholder, const QString& value);
    // A one-line plain text, or the fallback text when it is empty.
    PageBuilder& setOrNoData(const QString& placeholder, const QString& value);
    // A multi-line plain text, or the fallback text when it is empty.
    PageBuilder& setTextOrNoData(const QString& placeholder, const QString& value);
    // HTML made by the program or an explanation entry, as it is.
    PageBuilder& setHtml(const QString& placeholder, const QString& html);
    // The one kind of placeholder that stands at several places of its page
    // (plain text).
    PageBuilder& setEverywhere(const QString& placeholder, const QString& value);
    // The last replacement of a summary page: the credit footer.
    PageBuilder& footer();

    // The filled page.
    const QString& page() const;
    operator QString() const { return page(); }

private:
    QString m_template;
    QList<Fill> m_fills;
    mutable QString m_page;
    mutable bool m_filled = false;
};

// The text that names the running operating system and its version.
QString SystemVersionText();
// Lets a test pretend another system; an empty text restores the real one.
void SetSystemVersionTextForTesting(const QString& text);
// Views defer loading pages by one second where this holds.
bool RunsOnWindows();

} // namespace Pages
