#pragma once
// The point of view panel: person, tense and mode of the current project,
// three bound radio groups stored at once, under a read-only summary of the
// project's Author and single audience member SAM from the narrative device.
// The summary is read anew when the panel opens, when the project changes
// and when a narrative device field of the project is stored.

#include "anchors.h"
#include "toolpanel.h"

class ctChooseIdea;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class vlmRadioGroup;

class ctPointOfView : public ToolPanel {
    Q_OBJECT
public:
    explicit ctPointOfView(QWidget* parent = nullptr);

    // The Author and SAM summary of the project the panel shows: twelve
    // lines, each ended by one line end; "[No data]" without a row.
    QString GetAuthorSam();
    // The text of a lookup row for a stored position (id = index + 1): only
    // the two lookups of the summary are known; -1 (nothing chosen) and any
    // other table or column give the empty text without a query.
    static QString ndItem(qint64 index, const QString& table, const QString& column);

    // The panel's opening: the explanation of the tool, while the panel's
    // own key stays empty.
    void Opening() override;

    ctChooseIdea* ctChooseIdea1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QLabel* Label3 = nullptr;
    QPlainTextEdit* taAuthorSam = nullptr;
    QLabel* Label4 = nullptr;
    QGroupBox* gbPerson = nullptr;
    vlmRadioGroup* povPerson = nullptr;
    QGroupBox* gbTime = nullptr;
    vlmRadioGroup* povTense = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    vlmRadioGroup* povMode = nullptr;
    QPushButton* Button1 = nullptr;

protected:
    void ProjectChanged() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void taAuthorSam_Opening();
    void Button1_Pressed();
    void columnWritten(const QString& table, const QString& column, qint64 id);

    Anchors m_anchors{QSize(764, 616)};
    Anchors m_frame{QSize(764, 317)};
};
