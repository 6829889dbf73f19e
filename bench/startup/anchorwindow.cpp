// The like-for-like anchor of the start-up benchmark: what any program must do
// to show the start window, written with Qt and SQLCipher alone and none of
// the application's code, in the plainest way each step allows.
//
// It opens the main database of the data folder with the key, reads its
// schema version and the current idea, and shows a window of the start
// window's size with the same menu bar, headline, label, search field,
// footer, ten tile pictures and logo at the same places and in the same
// fonts. Once that window's first frame is drawn it opens the two
// dictionaries, as the application does, and quits. The data folder must
// hold the three databases already (bench/startup.sh starts the application
// once before).
//
// The pictures are the ones the build draws beforehand as raw pixels beside
// the vector pictures (resources/pictures/<name>@<W>x<H>.argb: four 32-bit
// words, a mark, width, height and bytes per line, then premultiplied ARGB32
// pixels), mapped as they are: the cheapest way to put them on screen. A
// pixel ratio the build did not draw for is drawn from the vector picture.
//
//   vlm_bench_anchorwindow     (reports its first frame like the others)
#include "buildsettings.h"
#include "firstframe.h"

#include <QAction>
#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QStandardPaths>
#include <QSvgRenderer>

#include <sqlcipher/sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void die(const QString& what)
{
    std::fprintf(stderr, "vlm_bench_anchorwindow: %s\n", qPrintable(what));
    std::_Exit(1);
}

// The database key as the build setting gives it: scrambled, three digits a
// character, each raised by the next character of a fixed text. The files
// hold a raw 256-bit key, the SHA-256 of the plain key.
QByteArray databaseKey()
{
    static const char kText[] = "q7#Lm2@Vx9!rT4$z";
    const QByteArray scrambled(VLM_DB_KEY_SCRAMBLED);
    QByteArray plain;
    for (qsizetype pos = 0, k = 0; pos + 3 <= scrambled.size(); pos += 3, k = (k + 1) % (sizeof kText - 1))
        plain += char(scrambled.mid(pos, 3).toInt() - kText[k]);
    return "x'" + QCryptographicHash::hash(plain, QCryptographicHash::Sha256).toHex() + "'";
}

// An encrypted (key given) or plain database, opened and proved by reading
// its schema; ends the program when it does not open.
sqlite3* openDatabase(const QString& path, const QByteArray& key)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
        (!key.isEmpty() && sqlite3_key(db, key.constData(), int(key.size())) != SQLITE_OK) ||
        sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK)
        die(QStringLiteral("cannot open %1: %2").arg(path, QString::fromUtf8(sqlite3_errmsg(db))));
    return db;
}

// Steps through a query, calling `row` on each row.
template <typename Row> void query(sqlite3* db, const char* sql, Row row)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
        die(QString::fromUtf8(sqlite3_errmsg(db)));
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        row(st);
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE)
        die(QString::fromUtf8(sqlite3_errmsg(db)));
}

// What the start window needs of the main database: its schema version and
// the current idea, every column of it read.
void readMainDatabase(sqlite3* db)
{
    int version = 0;
    query(db, "PRAGMA user_version", [&](sqlite3_stmt* st) { version = sqlite3_column_int(st, 0); });
    if (version <= 0)
        die(QStringLiteral("the main database has no schema version"));
    query(db, "SELECT * FROM Idea WHERE currentproject=1", [](sqlite3_stmt* st) {
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            (void)sqlite3_column_text(st, c);
    });
}

QImage mappedPicture(const QString& file, const QSize& pixels)
{
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    const size_t size = 16 + size_t(pixels.width()) * 4 * size_t(pixels.height());
    struct stat st {};
    void* map = MAP_FAILED;
    if (::fstat(fd, &st) == 0 && size_t(st.st_size) == size)
        map = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE, fd, 0);
    ::close(fd);
    if (map == MAP_FAILED)
        return {};
    quint32 header[4];
    std::memcpy(header, map, sizeof header);
    if (header[0] != 0x564C4D50 || header[1] != quint32(pixels.width()) || header[2] != quint32(pixels.height())) {
        ::munmap(map, size);
        return {};
    }
    // Mapped for the rest of the run.
    return QImage(static_cast<uchar*>(map) + 16, pixels.width(), pixels.height(), pixels.width() * 4,
                  QImage::Format_ARGB32_Premultiplied);
}

class Picture : public QWidget {
public:
    Picture(const QString& name, const QRect& geometry, QWidget* parent) : QWidget(parent), m_name(name)
    {
        setGeometry(geometry);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const qreal ratio = devicePixelRatioF();
        const QSize pixels = size() * ratio;
        const QString folder = QStringLiteral(VLM_BENCH_RESOURCES "/pictures/");
        QImage image = mappedPicture(
            folder + QStringLiteral("%1@%2x%3.argb").arg(m_name).arg(pixels.width()).arg(pixels.height()), pixels);
        if (image.isNull()) {
            image = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            QSvgRenderer(folder + m_name + QStringLiteral(".svg")).render(&p);
        }
        image.setDevicePixelRatio(ratio);
        QPainter(this).drawImage(QPoint(0, 0), image);
    }

private:
    QString m_name;
};

// The footer's bar: a light grey rounded rectangle with a darker edge.
class Bar : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0xC0, 0xC0, 0xC0), 1));
        p.setBrush(QColor(0xEC, 0xEC, 0xEC));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    }
};

QLabel* label(const QString& text, int pixels, bool bold, const QRect& geometry, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setPixelSize(pixels);
    f.setBold(bold);
    l->setFont(f);
    l->setTextFormat(Qt::PlainText);
    l->setGeometry(geometry);
    return l;
}

void addMenus(QMenuBar* bar)
{
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&Quit"))->setShortcut(QKeySequence(QStringLiteral("Ctrl+Q")));
    QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
    edit->addAction(QStringLiteral("&Undo"))->setShortcut(QKeySequence(QStringLiteral("Ctrl+Z")));
    edit->addSeparator();
    edit->addAction(QStringLiteral("Cu&t"))->setShortcut(QKeySequence(QStringLiteral("Ctrl+X")));
    edit->addAction(QStringLiteral("&Copy"))->setShortcut(QKeySequence(QStringLiteral("Ctrl+C")));
    edit->addAction(QStringLiteral("&Paste"))->setShortcut(QKeySequence(QStringLiteral("Ctrl+V")));
    edit->addAction(QStringLiteral("&Delete"));
    edit->addSeparator();
    edit->addAction(QStringLiteral("Select &All"))->setShortcut(QKeySequence(QStringLiteral("Ctrl+A")));
    bar->addMenu(QStringLiteral("&Help"));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                           QStringLiteral("/Vellumory/");
    const QByteArray key = databaseKey();
    sqlite3* mainDb = openDatabase(folder + QStringLiteral("Vellumory.db"), key);
    readMainDatabase(mainDb);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Vellumory: Start"));
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    addMenus(window.menuBar());
    auto* content = new QWidget(&window);
    QPalette white = content->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    content->setPalette(white);
    content->setAutoFillBackground(true);
    window.setCentralWidget(content);

    // Tiles of 200 x 200, four to a row, in the start window's order; the
    // last row lies over the footer.
    static const char* const kTiles[] = {"Idea",
                                         "Genre",
                                         "Foolscap",
                                         "POP",
                                         "NarrativeDevice",
                                         "PointOfView",
                                         "EventSynthesis",
                                         "FiveCommandments",
                                         "AvatarDevelopment",
                                         "Tropes"};
    const auto tile = [&](int place) {
        new Picture(QStringLiteral("Kachel_%1_200x200").arg(QLatin1String(kTiles[place])),
                    QRect(20 + place % 4 * 212, 96 + place / 4 * 212, 200, 200), content);
    };
    for (int place = 0; place < 8; ++place)
        tile(place);
    auto* search = new QLineEdit(content);
    search->setPlaceholderText(QStringLiteral("Search Dictionary"));
    search->setGeometry(656, 20, 200, 22);
    label(QStringLiteral("Vellumory"), 24, true, QRect(82, 18, 482, 29), content);
    label(QStringLiteral("Your tools for story development"), 16, false, QRect(82, 52, 372, 20), content);
    auto* footer = new QWidget(content);
    footer->setGeometry(0, 768 - 20, 876, 20);
    (new Bar(footer))->setGeometry(-8, 0, 890, 22);
    QLabel* version = label(QStringLiteral("Developed by Edric Vantal, " VLM_MAKER_HOST ", Version 1 (0)"), 10, false,
                            QRect(86, 0, 702, 20), footer);
    version->setAlignment(Qt::AlignCenter);
    QPalette grey = version->palette();
    grey.setColor(QPalette::WindowText, QColor(0x5E, 0x5E, 0x5E));
    version->setPalette(grey);
    new Picture(QStringLiteral("LogoVellumory_50x50"), QRect(20, 20, 50, 50), content);
    tile(8);
    tile(9);

    const int menuHeight = window.menuBar()->isNativeMenuBar() ? 0 : window.menuBar()->sizeHint().height();
    window.setMinimumSize(876, 556 + menuHeight);
    window.resize(876, 768 + menuHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - QPoint(window.width() / 2, window.height() / 2));

    // The dictionaries after the first frame, then the quit: at once, as the
    // application quits.
    const auto openDictionaries = [&folder, &key] {
        openDatabase(folder + QStringLiteral("SystemDictionaryVLM.db"), key);
        openDatabase(folder + QStringLiteral("UserDictionaryVLM.db"), QByteArray());
    };
    if (FirstFrame::requested())
        FirstFrame::quitWhenDrawn(&window, [openDictionaries] {
            openDictionaries();
            std::fflush(nullptr);
            std::_Exit(0);
        });
    else
        FirstFrame::whenDrawn(&window, openDictionaries);
    window.show();
    return app.exec();
}
