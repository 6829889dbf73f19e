#pragma once
// The "Archetype" tab of the avatar panel: the avatar's archetypes in a list,
// and four popups that narrow the catalogue step by step (methodology, core
// desire, category, characteristic). "Add!" gives the avatar the chosen
// archetype, a list row loads back into the popups for "Update!" or
// "Delete". Nothing on the tab is bound: it writes only through its buttons,
// and always for the avatar its panel shows.
//
// Every selection change, by the writer or by the program, runs the
// popup's handler at once; the cascade relies on it. Popups are filled with
// their signals blocked and then set to their row, so each handler runs
// exactly once per fill.

#include "recordeditor.h"

#include <QObject>
#include <QString>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class QWidget;
class RecordEdits;
class ctAvatar;

class ctAvatarArchetypes : public QObject {
    Q_OBJECT
public:
    // Builds the tab's controls on the page.
    ctAvatarArchetypes(ctAvatar* panel, QWidget* page);

    // The explanation of the tab while no methodology is there to explain.
    static constexpr const char* kNoMethodologyKey = "AvatarArchetype";

    QTreeWidget* lbArchetypes = nullptr; // row tag: CharacterArchetype_id
    QGroupBox* GroupBox14 = nullptr;
    QComboBox* popATMethodology = nullptr;  // row tag: CharacterMethodology.id, placeholder 0
    QComboBox* popCoreDesire = nullptr;     // row tag: CharacterGoal.id, placeholder 0
    QComboBox* popCategory = nullptr;       // no tag: the row names the category
    QComboBox* popCharacteristic = nullptr; // row tag: CharacterArchetype.id, placeholder 0
    QLabel* lblArchetype = nullptr;
    QPushButton* btnDelArchetype = nullptr;
    QPushButton* btnSetArchetype = nullptr;

    // Reads the methodologies and selects the first one (panel creation).
    void popATMethodology_Opening();
    // The tab for another avatar: every popup back to its first row, the
    // first methodology chosen again, the list emptied.
    void ClearFields();
    // Lists the archetypes of the avatar shown; no row stays selected.
    void ShowArchetypes();
    // The key the tab asks the explanation panel for: the chosen archetype's
    // page, else the methodology's page.
    QString HelpKey() const;

    void ATFillCategory();
    void ATFillCoreDesire();
    void ATFillCharacteristic();
    bool dbAddArchetype();
    // Puts the chosen archetype in place of the selected row (or of `old`).
    bool dbUpdateArchetype();
    bool dbUpdateArchetype(qint64 old);
    // The choice not yet added or updated, asked about on every way out.
    RecordEdits* edits() const { return m_edits; }
    bool dbDeleteArchetype();

    // The column of CharacterArchetype that a category row names, empty for
    // the placeholder and for any text that is not one of the categories.
    static QString CategoryColumn(const QComboBox* popup, int row);

signals:
    // A write found the avatar deleted elsewhere: the panel says so and
    // lets go of it.
    void AvatarGone();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void popATMethodology_SelectionChanged();
    void popCoreDesire_SelectionChanged();
    void popCategory_SelectionChanged();
    void popCharacteristic_SelectionChanged();
    void lbArchetypes_SelectionChanged();
    // The writer chose another row: a choice not yet stored is asked about first.
    void lbArchetypes_Chosen();
    // The popups show the archetype of the row tagged (0: back to adding).
    void loadArchetype(qint64 tag);
    // What the button would store: the archetype chosen and its category.
    QVariantList choiceValues() const;
    void btnSetArchetype_Pressed();
    // The button's work; true when the choice was stored.
    bool setArchetype();
    void btnDelArchetype_Pressed();

    // Sends a key while the tab is shown: the other tabs keep their own.
    void sendKey(const QString& key);
    // The choice names an archetype and there is an avatar to give it to;
    // otherwise says why not.
    bool choiceComplete();
    // The tag of the selected list row, 0 for none.
    qint64 selectedListTag() const;
    bool avatarHolds(qint64 archetype, bool* ok);
    // True when the archetype is refused: the avatar holds it already
    // ("Archetype is already selected for the avatar!"), or that could not
    // be read (the error shown).
    bool alreadyHeld(qint64 archetype);
    bool avatarExists();
    // Add, update and delete end alike: the core desire back at its
    // placeholder, "Add!", the list read again.
    void closeChoice();

    ctAvatar* m_panel;
    QWidget* m_page;
    // Adds the chosen archetype, or puts it in place of the selected row.
    RecordEditor m_editor{QStringLiteral("Add!"), QStringLiteral("Update!")};
    RecordEdits* m_edits = nullptr;
    // The list row the popups show; 0 while adding.
    qint64 m_shownTag = 0;
};
