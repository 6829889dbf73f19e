#pragma once
// The one HTML view of the program. It runs no script (rich text has none),
// hands http and https links to the default browser on click and follows no
// other link, and fetches nothing but pictures over https from the maker's
// host. Copy and select-all answer while it has the focus.

#include <QTextBrowser>
#include <memory>

class PageZoom;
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
    // A page read on the side follows its view (its width and font) as long
    // as its layout at the view's width and font stays under this height, in
    // pixels; a change that would take it past this keeps the layout it has,
    // and a later one that the height allows lays it out anew. Laying out
    // this height takes about 100 ms (bench/print's "resize"). A kept layout
    // is drawn at the view's zoom: larger or smaller by the view's font
    // against the one it was laid out in.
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
    // without touching the page text. The view's zoom (its font against the
    // font it would have by itself) scales every size of the page.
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
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // A width and font size of the view.
    struct Extent {
        int width = 0;
        qreal points = 0;
    };

    void linkClicked(const QUrl& url);
    void takeDocument(QTextDocument* doc);
    void showFromTop();
    // The page in the view's font at the view's zoom, laid out anew where it
    // was not.
    void showInViewsFont();
    // The page laid out at the view's width and font, where it was not.
    void followView();
    // Whether the page read on the side, laid out at the view's width and
    // font, would stay under kTallPage.
    bool fitsView();
    // The same, found out on a copy of the page, which stops once past it.
    bool copyFitsView() const;
    // Whether the page would stay taller than kTallPage at any width, in the
    // font it is laid out in or a larger one.
    bool tallAtAnyWidth() const;
    // The view's own font at its natural size and the zoom that its size
    // makes of it.
    QFont pageFont(qreal* zoom) const;
    // Draws the layout `scale` times its size; where the layout is the one
    // drawn before, the same place stays in view.
    void drawLayoutAt(qreal scale, bool samePlace);
    // The scroll bars for the layout as drawn.
    void fitScrollBars();
    // How far the view is scrolled, as the framework counts it.
    QPointF scrolled() const;
    // The point where the framework finds what the view draws at `drawn`.
    QPointF laidOutAt(const QPointF& drawn) const;
    // A mouse event given to `handler` at the point of the layout drawn
    // under it.
    template <class Handler> void atLayout(QMouseEvent* event, Handler handler);

    QString m_page;
    bool m_shown = false; // the document holds m_page as loadPage built it
    // The document was read on the side: it goes on the side too.
    bool m_longDocument = false;
    // Its layout is not at the view's width and font.
    bool m_keepsLayout = false;
    // The width and font of its layout.
    Extent m_laidOut;
    // Where it was found to stay under kTallPage, and where not, in this font.
    QList<Extent> m_fits, m_tall;
    QFont m_measuredIn;
    // The zoom the document's layout is drawn at.
    std::unique_ptr<PageZoom> m_zoom;
    // How much larger a kept layout is drawn than it is laid out.
    qreal m_drawn = 1;
    std::unique_ptr<QTemporaryFile> m_base;
};
