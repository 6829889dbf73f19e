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
