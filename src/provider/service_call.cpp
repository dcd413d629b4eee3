/*
 * Last stop for failures that no caller handles: the detail goes to the log, the user sees one
 * general toast.
 */
#include "provider/service_call.h"

void servicecall::reportUnexpected(const char *what)
{
    qCWarning(lcHttp) << "UNEXPECTED FAILURE =>" << what;
    Toast::error(QStringLiteral("Terjadi Kesalahan Yang Tidak Terduga"));
}

QCoro::Task<void> startDetached(QCoro::Task<void> task)
{
    try {
        co_await std::move(task);
    } catch (const std::exception &failure) {
        servicecall::reportUnexpected(failure.what());
    } catch (...) {
        servicecall::reportUnexpected("unknown exception");
    }
}
