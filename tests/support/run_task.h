#pragma once

#include <QCoroTask>
#include <QEventLoop>
#include <exception>
#include <optional>
#include <variant>

// Runs a coroutine to its end on a local event loop and gives its result, rethrowing what it threw.
// (QCoro's waitFor never returns when the awaited task throws, hence this helper.)
namespace testsupport
{

template <class T> struct Outcome {
    std::optional<T> value;
    std::exception_ptr error;
    bool done = false;
};

template <class T> QCoro::Task<void> capture(QCoro::Task<T> task, Outcome<T> *outcome, QEventLoop *loop)
{
    try {
        outcome->value.emplace(co_await std::move(task));
    } catch (...) {
        outcome->error = std::current_exception();
    }
    outcome->done = true;
    loop->quit();
}

inline QCoro::Task<void> captureVoid(QCoro::Task<void> task, Outcome<bool> *outcome, QEventLoop *loop)
{
    try {
        co_await std::move(task);
        outcome->value = true;
    } catch (...) {
        outcome->error = std::current_exception();
    }
    outcome->done = true;
    loop->quit();
}

template <class T> T runTask(QCoro::Task<T> task)
{
    QEventLoop loop;
    Outcome<T> outcome;
    auto runner = capture(std::move(task), &outcome, &loop);
    if (!outcome.done) loop.exec();
    if (outcome.error) std::rethrow_exception(outcome.error);
    return std::move(*outcome.value);
}

inline void runTask(QCoro::Task<void> task)
{
    QEventLoop loop;
    Outcome<bool> outcome;
    auto runner = captureVoid(std::move(task), &outcome, &loop);
    if (!outcome.done) loop.exec();
    if (outcome.error) std::rethrow_exception(outcome.error);
}

} // namespace testsupport
