/*
 * Captures the call stack when an AppError is built, demangling each frame, and turns an
 * exception_ptr back into lines for the crash report.
 */
#include "apperror.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <memory>

namespace {
QString demangledFrame(const char* symbol)
{
    // "binary(mangled+0x12) [0xaddr]": show the readable name where there is one.
    QString line = QString::fromLocal8Bit(symbol);
    const int open = int(line.indexOf(QLatin1Char('('))), plus = int(line.indexOf(QLatin1Char('+'), open));
    // Requires a non-empty name between '(' and '+'; for example 'bin(_Z3foov+0x12)' gives
    // '_Z3foov', and the line becomes 'bin(foo()+0x12)'.
    if (open >= 0 && plus > open + 1) {
        const QByteArray mangled = line.mid(open + 1, plus - open - 1).toLatin1();
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled.constData(), nullptr, nullptr, &status),
                                                    std::free);
        // When demangling fails (a nonzero status, as for a plain C name), the line stays as
        // backtrace printed it.
        if (status == 0 && name)
            line = line.left(open + 1) + QString::fromLocal8Bit(name.get()) + line.mid(plus);
    }
    return line;
}
} // namespace

AppError::AppError(const std::string& what) : std::runtime_error(what)
{
    void* frames[64];
    // Keeps at most 64 frames, so deeper stacks are cut off.
    const int n = backtrace(frames, 64);
    char** symbols = backtrace_symbols(frames, n);
    if (symbols) {
        // Frame 0 is this constructor.
        for (int i = 1; i < n; ++i)
            m_stack << demangledFrame(symbols[i]);
        std::free(symbols);
    }
}

QStringList stackOf(std::exception_ptr e)
{
    try {
        if (e)
            std::rethrow_exception(e);
    } catch (const AppError& err) {
        QStringList frames{QString::fromStdString(err.what())};
        frames += err.stack();
        return frames;
    } catch (const std::exception& err) {
        return {QString::fromStdString(err.what())};
    } catch (...) {
    }
    // A null pointer and an exception not derived from std::exception both end up with an empty
    // list.
    return {};
}
