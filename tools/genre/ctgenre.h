#pragma once
// The Genre panel: five genre dimensions of the current project on five
// tabs (content, time, structure, style, reality), a page viewer beside them
// with the explanation page of the choice on screen, and the printable five
// leaf genre clover of the stored choice.
//
// A choice on a tab stores nothing by itself; its Set button writes it into
// the project the panel loaded and, once the row took it, into the state
// object, field by field, so every open window sees it. The panel follows
// the state object in turn: a dimension stored elsewhere is shown here, and
// another current project reloads the whole panel.
//
// The sub-genre field is a display: it shows the sub-genre chosen on screen
// and is stored only together with its content genre.
//
// The Duration is the one text that only its Set button stores: typed and
// not set, it stays when another window sets the time genre, and every way
// out asks about it as a record form asks about its edits.

#include "anchors.h"
#include "projectstate.h"
#include "toolpanel.h"
#include "vlmtextfield.h"

#include <QPointer>

class ChoiceGroup;
class HtmlView;
class QAbstractItemView;
class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTimer;
class QTreeWidget;
class RecordEdits;
class dlgGenreSub;
class vlmTextArea;

// The sub-genre field: it loads its column like every bound field, takes no
// input, and what the panel shows in it is never written by the field.
class SubGenreField : public vlmTextfield {
    Q_OBJECT
public:
    SubGenreField(const QString& name, const QString& table, QWidget* parent);
    // Shows a text without storing it.
    void display(const QString& text);

protected:
    void setAcceptsInput(bool) override;
};

class ctGenre : public ToolPanel {
    Q_OBJECT
public:
    explicit ctGenre(QWidget* parent = nullptr);

    // The openings of the controls in the order they open: the tab panel,
    // the time, structure and style choices, the medium list, the reality
    // choice, and last the chooser, which loads the current project.
    void Opening() override;

    // What is recorded on the Content tab.
    qint64 idGenreSelected() const { return m_idGenreSelected; }
    QString ValueSelected() const { return m_valueSelected; }
    QString SelectionLB() const { return m_selectionLB; }
    // The sub-genre chosen on screen (0: none).
    qint64 subGenreChosen() const { return m_subGenreId; }
    // The page in the page viewer; empty for the empty page.
    QString HTMLCode() const { return mHTMLCode; }
    bool isStartup() const { return misStartup; }

    // The explanation pages of the choice on screen.
    QString HTMLGenreContent() const;
    QString HTMLGenreTime() const;
    QString HTMLGenreStructure() const;
    QString HTMLGenreStyle() const;
    QString HTMLGenreReality() const;
    // The five leaf genre clover of the stored choice; first puts the
    // Content tab back to the stored global content genre.
    QString HTMLGenre();

    // The closing handler of the sub-genre dialog.
    void ahSubGenre(dlgGenreSub* dialog);

    // The Duration typed and not yet set.
    RecordEdits* timeEdits() const { return m_timeEdits; }

    // Tab "Content"
    QTabWidget* tpGenre = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QGroupBox* GroupBox8 = nullptr;
    QListWidget* lbCoreValue = nullptr;
    QGroupBox* GroupBox9 = nullptr;
    QTreeWidget* lbContentGenre = nullptr;
    SubGenreField* GenreGlobalSub = nullptr;
    QPushButton* btnSubGenre = nullptr;
    QPushButton* btnContent = nullptr;
    // Tab "Time"
    QGroupBox* GroupBox3 = nullptr;
    ChoiceGroup* rgTime = nullptr;
    QGroupBox* GroupBox7 = nullptr;
    QPlainTextEdit* taTimeAvatar = nullptr;
    QPushButton* btnTime = nullptr;
    // Tab "Structure"
    QLabel* Label6 = nullptr;
    QGroupBox* gbStructure = nullptr;
    ChoiceGroup* rgStructure = nullptr;
    QPushButton* btnStructure = nullptr;
    // Tab "Style"
    QLabel* Label7 = nullptr;
    QGroupBox* GroupBox5 = nullptr;
    QLabel* Label8 = nullptr;
    ChoiceGroup* rgStyleCategory = nullptr;
    QLabel* Label12 = nullptr;
    QListWidget* lbStyleMedium = nullptr;
    QPushButton* btnStyle = nullptr;
    // Tab "Reality"
    QLabel* Label9 = nullptr;
    QGroupBox* GroupBox6 = nullptr;
    ChoiceGroup* rgReality = nullptr;
    vlmTextArea* GenreRealityComment = nullptr;
    QPushButton* btnReality = nullptr;
    // Beside and under the tabs
    QGroupBox* GroupBox2 = nullptr;
    HtmlView* html = nullptr;
    ctChooseIdea* ctChooseIdea1 = nullptr;
    QPushButton* btnPrintFCL = nullptr;
    QTimer* TimerHTML = nullptr;

protected:
    void ProjectChanged() override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildForm();
    void layoutTabs();

    // Help keys and tabs
    void tpGenre_Opening();
    void tpGenre_PanelChanged(int index);

    // Page viewer
    void setHTMLCode(const QString& page);
    void LoadHTML();

    // Loading the stored choice
    void setIsStartup(bool on);
    void loadContentLists();
    void showNoProject();
    void followState();
    void updateSetButtons();

    // Content lists
    void populateLBGenre(bool filter);
    void populateLBValue(bool filter);
    // The core values and the content genres narrow each other: a choice in
    // one list (named by list) is recorded and narrows the other; the
    // recorded choice chosen again lifts the narrowing. False when the other
    // list did the narrowing: then nothing changes.
    template <typename T>
    bool narrowFrom(const QString& list, const T& chosen, T& recorded, QAbstractItemView* view,
                    void (ctGenre::*populateOther)(bool));
    void populateSubGenre();
    void lbCoreValue_SelectionChanged();
    void lbContentGenre_SelectionChanged();
    void contentEnablingCheck();
    int selectedValueRow() const;
    int selectedGenreRow() const;
    void selectGenreRow(int row);
    void selectStoredGenre();
    void showSubGenreOf(qint64 genre);

    // Storing
    void btnSubGenre_Pressed();
    void btnContent_Pressed();
    // True when the time genre was stored.
    bool btnTime_Pressed();
    // The Set of a Duration asked about: what keeps Set from storing it is said.
    bool saveTimeFrame();
    // The Duration of the stored choice, shown with nothing left unset.
    void showTimeFrame(const QString& text);
    void btnStructure_Pressed();
    void btnStyle_Pressed();
    void btnReality_Pressed();
    // One UPDATE of the project the panel shows; false (after the message)
    // when nothing was stored.
    bool storeIdea(const QString& sql, const QVariantList& params);
    // The project's choice of one genre dimension: its columns of Idea (the
    // UPDATE takes the ids, then the texts, then the project), each with the
    // state field it mirrors. Stored, kept as shown, mirrored into the state
    // object while it shows this project, and said with the caption.
    struct IdChoice {
        qint64 ProjectState::*field;
        qint64 value;
    };
    struct TextChoice {
        QString ProjectState::*field;
        QString value;
    };
    bool storeGenre(const QString& sql, const QList<IdChoice>& ids, const QList<TextChoice>& texts,
                    const QString& caption);
    // Whether the state object speaks of the project the panel shows.
    bool stateIsShown() const;

    // Time, structure, style, reality
    void rgTime_SelectionChanged();
    void taTimeAvatar_TextChanged();
    void rgStructure_SelectionChanged();
    void styleSelectionChanged();
    void lbStyleMedium_Opening();
    void selectMediumById(qint64 id);
    int selectedMediumRow() const;
    void rgReality_SelectionChanged();

    void btnPrintFCL_Pressed();

    qint64 m_idGenreSelected = 0;
    QString m_valueSelected;
    QString m_selectionLB;
    bool misStartup = false;
    QString mHTMLCode;
    // The sub-genre chosen on screen; stored with the content genre.
    qint64 m_subGenreId = 0;
    // The stored choice the controls were last set from, to tell which
    // dimension another window changed.
    ProjectState m_shown;
    // True while the panel puts its own store into the state object.
    bool m_storing = false;
    RecordEdits* m_timeEdits = nullptr;
    Anchors m_anchors{QSize(780, 720)};
};
