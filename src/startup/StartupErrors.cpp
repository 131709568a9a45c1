/*
 * Turns an exception that escapes the start-up sequence into a numbered error message and an
 * end-of-program result. The outer function runs the sequence inside a catch-all and hands the
 * current exception on. The reporter rethrows it to sort it by type, and system error codes go
 * through a lookup that yields a number and a text.
 */
#include "startup/StartupErrors.h"

#include <cerrno>
#include <new>
#include <string>
#include <system_error>

#include "core/RunState.h"
#include "core/StockMessages.h"

namespace quill {

namespace {

struct NumberedError {
    int number;
    std::string text;
};

NumberedError FromSystemError(const std::error_code& code) {
    if (code.category() == std::generic_category() || code.category() == std::system_category()) {
        switch (code.value()) {
            case ENOENT: return {53, "File not found"};
            case ENOSPC: return {61, "Disk full"};
            case EACCES:
            case EPERM: return {70, "Permission denied"};
            case ENOTDIR: return {76, "Path not found"};
            case EROFS:
            case EBUSY:
            case EISDIR: return {75, "Path/File access error"};
            case ENOMEM: return {7, "Out of memory"};
            default: break;
        }
    }
    return {75, "Path/File access error (" + code.message() + ")"};
}

}  // namespace

void ReportUnexpectedError(RunState& rs, std::exception_ptr error) {
    // These values stand when the pointer is null, since nothing is then rethrown, or when the
    // exception does not derive from std::exception.
    NumberedError e{51, "Internal error"};
    try {
        // system_error and bad_alloc derive from std::exception, so their handlers must come
        // before the general one.
        if (error) std::rethrow_exception(error);
    } catch (const std::system_error& x) {   // file-system errors among them
        e = FromSystemError(x.code());
    } catch (const std::bad_alloc&) {
        e = {7, "Out of memory"};
    } catch (const std::exception& x) {
        e = {51, std::string("Internal error (") + x.what() + ")"};
    } catch (...) {
    }
    rs.ui().setBusy(false);
    ShowSystemError(rs, e.number, e.text);
}

StartOutcome MainReportingErrors(RunState& rs, StartupHooks& hooks) {
    try {
        return Main(rs, hooks);
    } catch (...) {
        ReportUnexpectedError(rs, std::current_exception());
        return StartOutcome::EndProgram;
    }
}

}  // namespace quill
