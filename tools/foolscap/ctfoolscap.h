#pragma once
// The Foolscap panel: the current project on one long page of fixed size
// (764 x 1916): the chooser, the content genres with the global genre and its
// expectations, the controlling idea, the point of view, want and need, and
// the plan of twenty scene captions (four quadrants by five commandments).
//
// Every choice and caption is written at once. All writes of the panel go to
// the project it loaded (projectId()); the panel reloads when its chooser
// reports another project, which also happens when another window switches
// the current project. Without a current project the page shows nothing and
// its editing controls are locked.
//
// The panel reaches its window only through the vlmCanvas it is embedded in:
// help keys go to the canvas's fld, the print request to PrintContainer.

#include "projectstate.h"
#include "toolpanel.h"
#include "unstoredvalue.h"

#include <QLineEdit>
#include <array>
#include <memory>

class ctChooseIdea;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class dlgChooseGenre;
class vlmButton;
class vlmPopup;
class vlmTextArea;

// One plan field: a single-line field that knows its plan cell and reports
// when it receives the focus.
class FoolscapField : public QLineEdit {
    Q_OBJECT
public:
    FoolscapField(int index, QWidget* parent);
    int Index() const { return m_index; }

signals:
    void FocusReceived(FoolscapField* field);

protected:
    void focusInEvent(QFocusEvent* e) override;

private:
    int m_index;
};

class ctFoolscap : public ToolPanel {
    Q_OBJECT
public:
    static constexpr int kWidth = 764;
    static constexpr int kHeight = 1916;
    static constexpr int kCells = 20;

    explicit ctFoolscap(QWidget* parent = nullptr);

    bool isStartingUp() const { return isStartUp; }

    // Quadrant 1..4 and commandment 1..5 of a plan cell, and back.
    static int CellQuadrant(int cell) { return cell / 5 + 1; }
    static int CellCommandment(int cell) { return cell % 5 + 1; }
    // -1 when the pair names no cell.
    static int CellIndex(qint64 quadrant, qint64 commandment);
    // The help key of a plan field's quadrant ("Q1FC" to "Q4FC"); empty for
    // an index outside the plan.
    static QString QuadrantHelpKey(int cell);

    // The controls, for the window's page and for tests.
    ctChooseIdea* ctChooseIdea1 = nullptr;
    QGroupBox* ContentGenre = nullptr;
    std::array<QComboBox*, 2> popGenre{};
    std::array<QLabel*, 2> lblCoreValue{};
    std::array<QCheckBox*, 2> cbGenreGlobal{};
    QGroupBox* GenreExpectations = nullptr;
    QPlainTextEdit* taGenreConventions = nullptr;
    QPlainTextEdit* taGenreObligatoryScenes = nullptr;
    QGroupBox* ControllingIdea = nullptr;
    vlmButton* btnTheme = nullptr;
    vlmTextArea* GenreTheme = nullptr;
    QGroupBox* POV = nullptr;
    vlmPopup* povIDPerson = nullptr;
    vlmPopup* povIDTense = nullptr;
    vlmPopup* povIDMode = nullptr;
    vlmPopup* povIDViewpoint = nullptr;
    QGroupBox* WantNeed = nullptr;
    vlmButton* btnWant = nullptr;
    vlmButton* btnNeed = nullptr;
    vlmTextArea* oodWant = nullptr;
    vlmTextArea* oodNeed = nullptr;
    QGroupBox* FiveCommandments = nullptr;
    QPushButton* btnSkeleton = nullptr;
    QGroupBox* BeginningHook = nullptr;
    QGroupBox* MiddleBuildUp = nullptr;
    QGroupBox* MiddleBreakDown = nullptr;
    QGroupBox* EndingPayOff = nullptr;
    std::array<FoolscapField*, kCells> FCFC{};
    QPushButton* Button2 = nullptr;
    QPushButton* Button1 = nullptr;

    // The value at stake of the genre selected on each side.
    const std::array<QString, 2>& genreGlobalValue() const { return GenreGlobalValue; }

    // The closing handlers of the genre-choice dialog (save and load mode).
    void SaveSkeletonScenes(dlgChooseGenre* dialog);
    void LoadSkeletonScenes(dlgChooseGenre* dialog);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void ProjectChanged() override;
    // The first load: the first section of the page.
    void Opening() override { setFld(QStringLiteral("ContentGenre")); }

private:
    void buildForm();
    void Event_Opening();
    void showNoProject();
    void lockEditing();
    // The stored content genres and the global one, from the state object.
    void showStoredGenres();
    void followGenres(StateField field);

    // Content genres.
    void PopulateGenre(const QString& category, QComboBox* popup);
    QString GetCoreValue(qint64 genreId);
    void SetGenre(const QString& category, qint64 genreId);
    void popGenre_SelectionChanged(int side);
    void showGenre(int side);
    // The genre id stored for a side of the project shown.
    qint64 GenreStored(int side) const;
    // One UPDATE of the project shown; false (after the message) when
    // nothing was stored.
    bool storeIdeaColumn(const QString& column, qint64 value);
    void applyTemplate(vlmButton* button, vlmTextArea* area);

    // Global genre.
    void cbGenreGlobal_ValueChanged(int side);
    void showGlobalGenre();
    void setBoxesQuietly(int checkedSide);
    int checkedSide() const;

    // Point of view.
    void PopulatePOV();
    void SetPOV();

    // Plan.
    void PopulateFCFC();
    void FCFC_TextChanged(FoolscapField* field);
    void GetQFC(int index);
    // Each cell's caption stores through its own keeper of what a failed
    // write left: for the project it was typed for, until stored.
    void setUpCaptionStores();
    UnstoredValue::Outcome storeKeptCaption(qint64 project, int cell, const QString& text, QString* error);
    bool storeCaption(qint64 project, int cell, const QString& text, QString* error, bool* queryFailed);
    void setFieldQuietly(int cell, const QString& text);

    // Skeletons.
    void btnSkeleton_Pressed();
    void Button2_Pressed();
    // The genre dialog in its mode (1 saves the skeleton scenes, 2 loads
    // them); closing hands the dialog to `closing`.
    void chooseGenre(int what, void (ctFoolscap::*closing)(dlgChooseGenre*));
    void Button1_Pressed();

    std::array<QString, 2> GenreGlobalValue;
    // True while the program itself fills the page: nothing is written then.
    bool isStartUp = true;
    // >0 while the panel sets a plan field's text itself (never stored).
    int m_quiet = 0;
    std::array<std::unique_ptr<UnstoredValue>, kCells> m_captions;
};
