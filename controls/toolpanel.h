#pragma once
// Base of the tool panels: what every tool panel does the same way.
//
// - Help keys: `fld` stores the key and raises GetHelp every time; group
//   boxes, tab pages and other widgets named with helpOn() raise their key
//   when the pointer enters them (tabs also when their page changes).
//   Every key the panel can raise is listed by HelpKeys(), so a test can
//   check that each has a built-in explanation.
// - The current project: addChooser() embeds the current-project chooser;
//   when it reports a project (at opening, by the writer, or because another
//   window switched it) the panel runs ProjectChanged(), and the controls
//   named with lockWithoutProject() take no input while there is none.
// - The default button: Return anywhere in the panel presses it, but in
//   fields that take Return themselves and in open drop-down lists, where
//   it picks the row.
// - The header: the tool's icon (its tile picture, which the window hands
//   over), title, subtitle and, where the panel has it there, the chooser.
// - The first load: Opening(), run once by the window when it is built.

#include "anchors.h"
#include "vlmcontainer.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QStringList>

class ctChooseIdea;
class QAbstractButton;
class QGroupBox;
class QTabWidget;

// Return anywhere inside scope presses the button while it is enabled: the
// default button of a part of a panel (an embedded editor of its own). In an
// open drop-down list or menu Return stays with the list.
void setReturnButton(QWidget* scope, QAbstractButton* button);

class ToolPanel : public vlmContainer {
    Q_OBJECT
    Q_PROPERTY(QString fld READ fld WRITE setFld)
public:
    ~ToolPanel() override;
    QString fld() const { return mfld; }
    // Stores the key and raises GetHelp, every time.
    void setFld(const QString& key);

    // Every help key the panel can raise.
    QStringList HelpKeys() const;

    // The Idea row the panel shows and writes; 0 when it shows none.
    qint64 projectId() const { return m_projectId; }
    ctChooseIdea* chooser() const { return m_chooser; }

    // The panel's first load, once its window has wired the help keys and
    // laid it out (by default nothing: the panel loaded as it was built).
    virtual void Opening() {}
    // The tile picture shown as the header's icon.
    void setToolIcon(const QString& picture);

signals:
    void GetHelp(const QString& key);

protected:
    explicit ToolPanel(const QString& name, QWidget* parent = nullptr);

    // Entering the widget raises the key (a group box's own name by default).
    void helpOn(QWidget* widget, const QString& key);
    void helpOn(QGroupBox* box);
    // Entering the widget raises GetHelp with the key directly: the panel's
    // fld stays as it is.
    void raiseHelpOn(QWidget* widget, const QString& key);
    // Each page of the tab panel has its key: entering the tab panel and
    // changing the page raise the key of the page shown.
    void helpOnTabs(QTabWidget* tabs, const QStringList& keys);
    // Keys the panel raises by other means (fields, lists).
    void declareHelpKeys(const QStringList& keys);

    // Return presses this button wherever the focus is in the panel, but in
    // text areas and in the fields named with keepReturn(), which use it.
    // A panel with several default buttons gives each its part of the panel
    // (scope): Return there presses that one.
    void setDefaultButton(QAbstractButton* button, QWidget* scope = nullptr);
    void keepReturn(QWidget* field);

    // The header every tool panel opens with: the tool's icon in the top left
    // corner, the title in 24-point bold and the subtitle in 16 points on
    // wrapped lines beside it, and the current-project chooser below where
    // the panel has it there (returned; nullptr without). With anchors, each
    // keeps its designed place.
    struct Header {
        Header(const QString& title, const QString& subtitle) : title(title), subtitle(subtitle) {}
        Header& titleAt(const QRect& place)
        {
            titlePlace = place;
            return *this;
        }
        Header& subtitleAt(const QRect& place)
        {
            subtitlePlace = place;
            return *this;
        }
        Header& named(const char* titleLabel, const char* subtitleLabel)
        {
            titleName = titleLabel;
            subtitleName = subtitleLabel;
            return *this;
        }
        Header& chooserAt(const QRect& place, int sides = Anchors::Left | Anchors::Top)
        {
            chooserPlace = place;
            chooserSides = sides;
            return *this;
        }

        QString title;
        QString subtitle;
        QRect titlePlace{112, 0, 632, 30};
        QRect subtitlePlace{112, 42, 632, 58};
        const char* titleName = "Label1";
        const char* subtitleName = "Label2";
        QRect chooserPlace; // none when empty
        int chooserSides = Anchors::Left | Anchors::Top;
    };
    ctChooseIdea* addHeader(const Header& header, Anchors* anchors);

    // Embeds the current-project chooser. Call openChooser() once the panel
    // is ready to load: it selects the current project, which runs
    // ProjectChanged().
    ctChooseIdea* addChooser(const QRect& geometry);
    void openChooser();
    // Loads the panel for the project now current, or empties it when
    // projectId() is 0 (the default reloads the bound controls).
    virtual void ProjectChanged();
    // Controls that take no input while no project is shown.
    void lockWithoutProject(const QList<QWidget*>& controls);
    void updateLock();

    // A write of a bound control found its row gone (deleted elsewhere): by
    // default the panel reloads, so every control lets go of that row.
    virtual void RowVanished(const QString& table, qint64 id);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void chooserChanged();

    QString mfld;
    QHash<QTabWidget*, QStringList> m_tabKeys;
    QList<QMetaObject::Connection> m_tabConnections;
    QStringList m_declared;
    QList<QObject*> m_keepReturn;
    ctChooseIdea* m_chooser = nullptr;
    QPointer<QWidget> m_icon;
    qint64 m_projectId = 0;
    QList<QPointer<QWidget>> m_locked;
};
