#pragma once
#include <QStringList>
#include <stdexcept>

// An error that carries the call stack of the place that raised it, for the
// report of an exception that nothing caught.
class AppError : public std::runtime_error {
public:
    explicit AppError(const std::string& what);
    const QStringList& stack() const { return m_stack; }

private:
    QStringList m_stack;
};

// The call stack of an exception: its own frames for an AppError, its text for
// another standard exception, nothing for anything else.
QStringList stackOf(std::exception_ptr e);
