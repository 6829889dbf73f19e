#pragma once
// A part of the start-up that the first frame need not wait for: it runs as
// soon as the window's first frame has been drawn, or, should the writer's
// first input come before that, right before that input is handled; so no
// input ever meets it undone. It runs once.

#include <QObject>

#include <functional>

class QWidget;

class AfterFirstFrame : public QObject {
public:
    AfterFirstFrame(QWidget* window, std::function<void()> work);
    // Runs the work now, unless it has run.
    void run();
    bool done() const { return m_done; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> m_work;
    bool m_done = false;
};
