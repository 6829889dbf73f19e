#pragma once
// The one HTML view of the program. It runs no script (rich text has none),
// hands http and https links to the default browser on click and follows no
// other link, and fetches nothing but pictures over https from the maker's
// host. Copy and select-all answer while it has the focus.

#include <QTextBrowser>
#include <memory>

class ProgressWindow;
class QImage;
class QTemporaryFile;

class HtmlView : public QTextBrowser {
    Q_OBJECT
public:
    explicit HtmlView(QWidget* parent = nullptr);
    ~HtmlView() override;

    // Shows a page given as text from its top, with a new temporary file as
    // its base location (the previous one is removed). The page it shows
    // already is not built again, only shown from its top.
    void loadPage(const QString& page);
    // The same for a long page: the text is read into a document on a thread
    // of its own while `progress` (a window without steps) is kept up to
    // date, so that the program's windows repaint and its Cancel is heard.
    // False when the writer cancelled, or the program's end stopped the
    // reading (while the text was read, the view still shows what it showed).
    // A cancelled reading ends on its own thread; the program's closing steps
    // tell any still going to stop, and the application object's end stops
    // and waits for them. The view lets go of a document read this way on a
    // thread of its own when it goes (freeing it takes a second).
    bool loadPage(const QString& page, ProgressWindow& progress);
    // A page read on the side that is laid out taller than this, in pixels,
    // keeps the width and font it was laid out with (see keepLayout); one
    // below it, or at a width or font that would not make it this tall, is
    // laid out again as any page is. Laying out this height takes about
    // 100 ms (bench/print's "resize").
    static constexpr int kTallPage = 250000;
    // The pages still being read on the side, cancelled ones included.
    static int readingsUnderway();
    // The text last loaded, exactly as given.
    const QString& pageText() const { return m_page; }
    QUrl baseLocation() const;

    // Pictures are fetched only from here.
    static bool isAllowedPictureUrl(const QUrl& url);
    // Rich text ignores relative font sizes and heading padding of the style
    // block; this sheet, in points and pixels, gives the look the block means
    // without touching the page text.
    static const QString& renderStyleSheet();
    // What a page may load: a picture over https from the maker's host,
    // fetched once per address; nothing else. A refused or failed picture
    // gives noPicture(), never an empty answer.
    static QVariant fetchResource(const QUrl& base, int type, const QUrl& name);
    // A transparent point that stands for a picture that is not shown.
    static const QImage& noPicture();
    // Forgets the fetched pictures (tests).
    static void clearPictureCache();

protected:
    QVariant loadResource(int type, const QUrl& name) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void linkClicked(const QUrl& url);
    void takeDocument(QTextDocument* doc);
    void showFromTop();
    void keepLayout(int width);
    // Whether the page read on the side would be laid out taller than
    // kTallPage at this width and font.
    bool wouldGrowTall(int width, qreal pointSize) const;

    QString m_page;
    bool m_shown = false; // the document holds m_page as loadPage built it
    // The document was read on the side: it goes on the side too.
    bool m_longDocument = false;
    bool m_keepsLayout = false;
    // How such a page was laid out as it was read.
    struct {
        int width = 0;
        qreal height = 0;
        qreal pointSize = 0;
    } m_laidOut;
    std::unique_ptr<QTemporaryFile> m_base;
};
