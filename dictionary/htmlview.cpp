#include "htmlview.h"

#include "buildsettings.h"
#include "modal.h"

#include <QDir>
#include <QHash>
#include <QImage>
#include <QPalette>
#include <QScrollBar>
#include <QTemporaryFile>
#include <QTextDocument>

namespace {
// Fetched pictures by address; a failed fetch is kept as an empty entry so
// an unreachable host holds the writer up once, not on every page.
QHash<QString, QImage>& pictureCache()
{
    static QHash<QString, QImage> cache;
    return cache;
}

// The document of a view. Rich text would otherwise read any local file a
// page names; here the view's rule is the only source. The copy of the
// document that printing lays out asks this one.
class PageDocument : public QTextDocument {
public:
    explicit PageDocument(HtmlView* view) : QTextDocument(view) {}

protected:
    QVariant loadResource(int type, const QUrl& name) override
    {
        return HtmlView::fetchResource(baseUrl(), type, name);
    }
};
} // namespace

HtmlView::HtmlView(QWidget* parent) : QTextBrowser(parent)
{
    setDocument(new PageDocument(this));
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextBrowserInteraction);
    // Pages are written for black text on white, also in dark mode.
    QPalette pal = palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
    setPalette(pal);
    document()->setDefaultStyleSheet(renderStyleSheet());
    // A browser's body margin.
    document()->setDocumentMargin(8);
    connect(this, &QTextBrowser::anchorClicked, this, &HtmlView::linkClicked);
    // Text put in by other means than loadPage is no page of its own.
    connect(document(), &QTextDocument::contentsChanged, this, [this] { m_shown = false; });
}

HtmlView::~HtmlView() = default;

void HtmlView::loadPage(const QString& page)
{
    // The page shown asked for again (a tool raises the same entry for every
    // row it shows): rebuilding it would give the same document and cost a
    // temporary file, a layout and a repaint each time.
    if (!m_shown || page != m_page) {
        auto base = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/vellumory-XXXXXX.html"));
        if (base->open())
            base->close();
        m_base = std::move(base);
        m_page = page;
        document()->setDefaultStyleSheet(renderStyleSheet());
        document()->setBaseUrl(QUrl::fromLocalFile(m_base->fileName()));
        document()->setHtml(page);
        m_shown = true;
    }
    // A page asked for is read from its top, whatever the view showed.
    moveCursor(QTextCursor::Start);
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
}

QUrl HtmlView::baseLocation() const
{
    return m_base ? QUrl::fromLocalFile(m_base->fileName()) : QUrl();
}

bool HtmlView::isAllowedPictureUrl(const QUrl& url)
{
    return url.isValid() && url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 &&
           url.host().compare(QLatin1String(VLM_MAKER_HOST), Qt::CaseInsensitive) == 0 && url.userInfo().isEmpty() &&
           (url.port() == -1 || url.port() == 443);
}

void HtmlView::clearPictureCache()
{
    pictureCache().clear();
}

QVariant HtmlView::loadResource(int type, const QUrl& name)
{
    return fetchResource(document()->baseUrl(), type, name);
}

QVariant HtmlView::fetchResource(const QUrl& base, int type, const QUrl& name)
{
    if (type != QTextDocument::ImageResource)
        return {};
    const QUrl url = base.resolved(name);
    if (!isAllowedPictureUrl(url))
        return noPicture();
    // As the page encoded it: a decoded blank is no valid address to fetch.
    const QString key = url.toString(QUrl::FullyEncoded);
    auto it = pictureCache().constFind(key);
    if (it == pictureCache().constEnd()) {
        const HttpResponse r = modal().httpGet(key);
        QImage picture;
        if (r.ok && r.status == 200)
            picture = QImage::fromData(r.body);
        it = pictureCache().insert(key, picture);
    }
    if (it->isNull())
        return noPicture();
    return *it;
}

const QImage& HtmlView::noPicture()
{
    // Rich text reads a picture's name as a file path (or a network share)
    // itself when it is given no picture, so a refused one gets this
    // transparent point instead of nothing.
    static const QImage blank = [] {
        QImage img(1, 1, QImage::Format_ARGB32);
        img.fill(Qt::transparent);
        return img;
    }();
    return blank;
}

void HtmlView::linkClicked(const QUrl& url)
{
    if (isWebUrl(url))
        modal().openUrl(url);
}

const QString& HtmlView::renderStyleSheet()
{
    // Sizes as a browser computes the block's em values from its 16 px
    // (12 pt) default; heading margins as a browser's plus the 5 px padding.
    static const QString sheet = QStringLiteral("body { font-size: 12pt; }\n"
                                                "h1 { font-size: 15.6pt; margin-top: 19px; margin-bottom: 19px; }\n"
                                                "h2 { font-size: 13.2pt; margin-top: 20px; margin-bottom: 20px; }\n"
                                                "h3 { font-size: 12pt; margin-top: 21px; margin-bottom: 21px; }\n"
                                                "p, ul, ol { font-size: 10.8pt; }\n"
                                                ".small { font-size: 9.6pt; }\n");
    return sheet;
}
