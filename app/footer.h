#pragma once
#include <QLabel>
#include <QWidget>

// The footer strip of the start window: a light grey bar with one centred line
// naming the developer, the maker's web address and the version. Pointing at
// the line shows the pointing finger; a press opens the maker's home page.
class ctCopyright : public QWidget {
    Q_OBJECT
public:
    explicit ctCopyright(QWidget* parent = nullptr);

    // "Developed by ..., Version 02.03.2023 (40)" for the running program.
    static QString versionLine();
    // The home page of the maker's web site.
    static QString homePage();

    QLabel* lblCopyright() const { return m_label; }

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    QWidget* m_rectangle = nullptr;
    QLabel* m_label = nullptr;
};
