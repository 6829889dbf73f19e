// General routines of the utility object: picture fitting, list statistics,
// a similarity score, shape tests, a network probe, a page fetch and a wait.

#include "buildsettings.h"
#include "myfunctions.h"
#include "variantkind.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QThread>

#include <algorithm>
#include <cmath>

namespace {

// The first of the longest words; words are what lies between single blanks.
QString longestWord(const QString& text)
{
    QString best;
    for (const QString& w : text.split(QLatin1Char(' ')))
        if (w.toUcs4().size() > best.toUcs4().size())
            best = w;
    return best;
}

} // namespace

QImage MyFunctions::ImgScale(const QImage& picture, int width, int height) const
{
    if (picture.isNull())
        return {};
    const qint64 pw = picture.width(), ph = picture.height();
    if (pw < width && ph < height)
        return picture;
    // The smaller of the two factors, worked out in whole numbers so that a
    // side that meets its box comes out exactly at the box size.
    qint64 nw, nh;
    if (qint64(width) * ph <= qint64(height) * pw) {
        nw = width;
        nh = ph * width / pw;
    } else {
        nh = height;
        nw = pw * height / ph;
    }
    // A side that would truncate to nothing keeps one pixel, so the result is
    // still a picture.
    nw = std::max<qint64>(nw, 1);
    nh = std::max<qint64>(nh, 1);
    QImage out(int(nw), int(nh), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter painter(&out);
    painter.drawImage(QRect(0, 0, int(nw), int(nh)), picture, QRect(0, 0, int(pw), int(ph)));
    painter.end();
    return out;
}

QVariantMap MyFunctions::ArrDiscovery(const QList<qint64>& values) const
{
    QVariantMap out;
    if (values.isEmpty())
        return out;
    // Both bounds start at the first element, so a list of negative numbers
    // reports its true maximum.
    qint64 min = values.first(), max = values.first(), sum = 0;
    for (qint64 v : values) {
        sum += v;
        max = std::max(max, v);
        min = std::min(min, v);
    }
    out.insert(QStringLiteral("Min"), min);
    out.insert(QStringLiteral("Max"), max);
    out.insert(QStringLiteral("Mid"), double(sum) / double(values.size()));
    out.insert(QStringLiteral("Sum"), sum);
    return out;
}

double MyFunctions::SimilarScore(const QString& first, const QString& second) const
{
    QString a = longestWord(first);
    QString b = longestWord(second);
    // An empty word is like nothing: it neither is contained nor scores, and
    // it must not be divided by.
    if (b.isEmpty())
        return 0;
    if (first.contains(b, Qt::CaseInsensitive))
        return 100;
    for (QString* w : {&a, &b}) {
        w->remove(QLatin1Char('/'));
        w->remove(QLatin1Char('.'));
        w->remove(QLatin1Char('-'));
    }
    const QList<uint> x = a.toUcs4(), y = b.toUcs4();
    const qsizetype n = y.size();
    if (n == 0 || x.size() < n)
        return 0;
    qint64 sum = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const uint c = QChar::toCaseFolded(y[i]);
        for (qsizetype p = 0; p < x.size(); ++p) {
            if (QChar::toCaseFolded(x[p]) == c) {
                const qint64 d = std::abs(qint64(p - i));
                if (d <= n)
                    sum += n - d;
                break;
            }
        }
    }
    return std::floor(double(sum) / double(n * n) * 100.0 + 0.5);
}

bool MyFunctions::IsDate(const QString& text) const
{
    return text.size() == 10 && text.indexOf(QLatin1Char('.')) == 2 && text.indexOf(QLatin1Char('.'), 3) == 5;
}

bool MyFunctions::IsNumber(const QVariant& value) const
{
    QString text;
    if (isWholeNumber(value) || isRealNumber(value))
        text = value.toString();
    else if (value.typeId() == QMetaType::QString)
        text = value.toString();
    else
        return false;
    bool ok = false;
    const double d = text.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return false;
    return QString::number(d, 'g', QLocale::FloatingPointShortest).size() == text.size();
}

bool MyFunctions::IsConnected() const
{
    return modal().httpGet(QStringLiteral("https://" VLM_MAKER_HOST "/")).ok;
}

QString MyFunctions::GetHTML(const QString& url) const
{
    // Pages come only over HTTPS with checked certificates.
    if (!url.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        return {};
    const HttpResponse r = modal().httpGet(url);
    if (!r.ok || r.status < 200 || r.status > 299)
        return {};
    return QString::fromUtf8(r.body);
}

void MyFunctions::Wait(qint64 ticks) const
{
    if (ticks <= 0)
        return;
    // Sleeps instead of polling the clock, so waiting costs no processor time.
    const qint64 ms = ticks * 1000 / 60;
    QElapsedTimer timer;
    timer.start();
    for (qint64 left = ms; left > 0; left = ms - timer.elapsed())
        QThread::msleep(static_cast<unsigned long>(left));
}
