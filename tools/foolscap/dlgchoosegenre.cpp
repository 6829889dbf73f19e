/*
 * A small fixed-size dialog where the writer picks a content genre, either to save the current
 * skeleton scenes for it or to load scenes stored for it. setWhat must run after construction: it
 * sets the mode (1 saves, 2 loads), relabels the caption and button, and fills the list. Mode 1
 * offers every genre, while mode 2 offers only genres that have rows in FCSkeletons. Pressing the
 * button records the chosen genre's id in Action and its text in GenreItem, then closes with 1
 * when a genre was chosen.
 */
#include "dlgchoosegenre.h"

#include "database.h"
#include "formparts.h"
#include "formstyle.h"
#include "globals.h"

#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>

dlgChooseGenre::dlgChooseGenre(QWidget* parent)
    : ToolDialog(QStringLiteral("dlgChooseGenre"), QStringLiteral("Choose Genre"), QSize(390, 200), parent)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    lblCaption = new QLabel(QStringLiteral("Load skeleton scenes for genre"), this);
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    lblCaption->setFont(FormStyle::font(lblCaption->font(), 20, true));
    QPalette captionColours = lblCaption->palette();
    captionColours.setColor(QPalette::WindowText, Qt::black);
    lblCaption->setPalette(captionColours);
    // The label is measured with the load text, then with the save text, and the two rooms are
    // united, so one geometry fits the caption in both modes.
    QRect caption = FormStyle::roomFor(lblCaption, QRect(20, 20, 322, 25));
    lblCaption->setText(QStringLiteral("Save skeleton scenes for genre"));
    caption = caption.united(FormStyle::roomFor(lblCaption, caption));
    lblCaption->setGeometry(caption);
    // 390 x 200, wider only where the caption in either mode needs it, so it
    // ends before the close cross.
    const int width = qMax(390, caption.right() + 1 + 30);
    setFixedSize(width, 200);
    // The dialog is centred on the primary screen's available area; without a primary screen it
    // stays where it was placed.
    if (const QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());

    GroupBox1 = new QGroupBox(QStringLiteral("Choose content genre"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    FormParts::boldGroupCaptions(GroupBox1);
    // The group box and the list inside it take their widths from the computed width, so they keep
    // 20-pixel margins when the dialog grows.
    GroupBox1->setGeometry(20, 67, width - 40, 81);

    popGenre = new QComboBox(GroupBox1);
    popGenre->setObjectName(QStringLiteral("popGenre"));
    popGenre->setGeometry(20, 36, width - 78, 20);

    btnAction = new QPushButton(QStringLiteral("Save"), this);
    btnAction->setObjectName(QStringLiteral("btnAction"));
    btnAction->setDefault(true);
    btnAction->setGeometry(width - 120, 160, 100, 20);

    connect(btnAction, &QPushButton::clicked, this, &dlgChooseGenre::btnAction_Pressed);
}

void dlgChooseGenre::setWhat(int mode)
{
    mwhat = mode;
    ShowGenres();
}

void dlgChooseGenre::ShowGenres()
{
    QString sql;
    switch (mwhat) {
    case 1:
        lblCaption->setText(QStringLiteral("Save skeleton scenes for genre"));
        btnAction->setText(QStringLiteral("Save!"));
        sql = QStringLiteral("SELECT * FROM ContentGenre ORDER BY id");
        break;
    case 2:
        lblCaption->setText(QStringLiteral("Load skeleton scenes for genre"));
        btnAction->setText(QStringLiteral("Load!"));
        sql = QStringLiteral("SELECT ContentGenre.id, ContentGenre.caption, ContentGenre.category FROM ContentGenre "
                             "INNER JOIN FCSkeletons ON ContentGenre.id = FCSkeletons.ContentGenre_id "
                             "GROUP BY ContentGenre.id ORDER BY ContentGenre.id");
        break;
    default:
        // No opener sets another mode; the list then stays empty.
        Globals::PlainBox(QStringLiteral("Ooops - I don't know this: ") + QString::number(mwhat));
        return;
    }
    // Filling the list chooses nothing.
    const QSignalBlocker quiet(popGenre);
    const QueryResult r = Globals::db->select(sql);
    // Each entry reads "caption (category)", for example a caption A with category B shows as "A
    // (B)", and the genre id rides along as item data.
    for (int i = 0; i < r.size(); ++i)
        popGenre->addItem(r.text(i, QStringLiteral("caption")) + QStringLiteral(" (") +
                              r.text(i, QStringLiteral("category")) + QStringLiteral(")"),
                          QVariant(r.integer(i, QStringLiteral("id"))));
    // No row is preselected, so a press without a choice gives row -1 and Action 0.
    popGenre->setCurrentIndex(-1);
    if (!r.ok)
        Globals::ShowQueryError(r.error);
}

void dlgChooseGenre::btnAction_Pressed()
{
    const int row = popGenre->currentIndex();
    // In load mode with an empty list, the message is shown and the dialog still closes with 0,
    // while save mode with no choice closes with 0 silently.
    if (row < 0 && mwhat == 2) {
        // Loading needs a genre: the writer hears what is missing, and
        // chooses one or closes the dialog with its cross.
        if (popGenre->count() > 0) {
            Globals::MsgBox(QStringLiteral("Please choose a genre first."),
                            QStringLiteral("Choose the content genre whose skeleton scenes you want to load."));
            return;
        }
        Globals::MsgBox(QStringLiteral("No skeleton scenes saved yet!"),
                        QStringLiteral("Save the scenes of a Foolscap as skeleton scenes for a genre first."));
    }
    if (row < 0) {
        Action = 0;
    } else {
        Action = popGenre->itemData(row).toLongLong();
        GenreItem = popGenre->itemText(row);
    }
    // Closes with 1 only when Action holds a nonzero id, so an entry whose id is 0 also closes
    // with 0.
    closeWith(Action != 0 ? 1 : 0);
}
