#pragma once
#include <QApplication>

// The framework's application object; reports exceptions that escape an
// event handler instead of letting them end the process without a word.
class VellumoryApplication : public QApplication {
public:
    VellumoryApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Switches on what must be set before the application object exists.
void prepareApplication();

// Loads the system's font configuration, which the first text of the start
// window would otherwise load (the longest single step of the start), so that
// it can run on a thread of its own while the program starts. Safe beside
// Qt's own loading: the configuration is installed once, whoever finishes first.
void prepareFonts();
