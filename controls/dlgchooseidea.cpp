/*
 * A fixed-size dialog that lists every idea by title under a "-- Select --" placeholder, which
 * sits at row 0 with tag 0. The list is filled once, in the constructor. Pressing the button
 * stores the selected row's tag in IdeaID, records that a choice was made and accepts the dialog.
 * decideAction then turns IdeaID into action 1 (an idea) or 0. SelectedTitle gives the chosen
 * title, or an empty string while the placeholder is selected.
 */
#include "dlgchooseidea.h"

#include "database.h"
#include "elidingcombobox.h"
#include "formstyle.h"
#include "globals.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

dlgChooseIdea::dlgChooseIdea(QWidget* parent)
    : ToolDialog(QStringLiteral("dlgChooseIdea"), QStringLiteral("Vellumory: Choose idea"), QSize(488, 161), parent)
{
    // No buttons of the window system: the cross inside closes it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(488, 161);

    lblCaption = new QLabel(QStringLiteral("Select your idea"), this);
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    lblCaption->setTextFormat(Qt::PlainText);
    lblCaption->setFont(FormStyle::font(lblCaption->font(), 20, true));
    lblCaption->setGeometry(20, 20, 404, 25);

    lblDescription = new QLabel(
        QStringLiteral("All details of the selected avatar will be duplicated into this idea / project."), this);
    lblDescription->setObjectName(QStringLiteral("lblDescription"));
    lblDescription->setTextFormat(Qt::PlainText);
    lblDescription->setGeometry(20, 57, 448, 20);

    popIdea = new ElidingComboBox(this);
    popIdea->setObjectName(QStringLiteral("popIdea"));
    popIdea->setGeometry(20, 89, 440, 20);

    Button1 = new QPushButton(QStringLiteral("Copy avatar!"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(330, 128, 130, 20);
    Button1->setDefault(true);
    Button1->setAutoDefault(true);

    setTabOrder(popIdea, Button1);

    connect(Button1, &QPushButton::clicked, this, &dlgChooseIdea::Button1_Pressed);

    popIdea_Opening();
}

void dlgChooseIdea::popIdea_Opening()
{
    // The first row added to an empty popup would select itself and report a
    // change; the placeholder is selected explicitly at the end.
    const QSignalBlocker quiet(popIdea);
    popIdea->clear();
    if (Globals::db && Globals::db->isOpen()) {
        Statement st(*Globals::db, QStringLiteral("SELECT * FROM Idea ORDER BY title"));
        // A statement that is invalid or fails to bind adds no rows, and the error check below
        // reports it.
        if (st.isValid() && st.bind({})) {
            while (st.next()) {
                const QVariant title = st.value(QStringLiteral("title"));
                popIdea->addItem(FormStyle::oneLine(title.toString()), st.value(QStringLiteral("id")).toLongLong());
            }
        }
        if (!st.ok())
            Globals::ShowQueryError(st.error());
    }
    // It is inserted after the titles, so it becomes index 0 and every title moves down by one.
    popIdea->insertItem(0, QStringLiteral("-- Select --"), qlonglong(0));
    // This runs while the blocker still holds, so selecting the placeholder raises no
    // currentIndexChanged.
    popIdea->setCurrentIndex(0);
}

QString dlgChooseIdea::SelectedTitle() const
{
    // Index 0 is the placeholder, so only a real idea gives a title.
    return popIdea->currentIndex() > 0 ? popIdea->currentText() : QString();
}

void dlgChooseIdea::Button1_Pressed()
{
    IdeaID = popIdea->currentIndex() < 0 ? 0 : Globals::RowTagValue(popIdea->currentData());
    // m_chosen marks that this button ended the dialog; decideAction keeps IdeaID only then.
    m_chosen = true;
    done(QDialog::Accepted);
}

void dlgChooseIdea::decideAction(int)
{
    // A close by any other path leaves m_chosen false, so even an id picked in the list is dropped
    // and action becomes 0.
    if (!m_chosen)
        IdeaID = 0;
    // action is 1 only when the button press took a nonzero id; otherwise it is 0.
    action = IdeaID != 0 ? 1 : 0;
}
