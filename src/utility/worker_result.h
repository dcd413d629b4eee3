#pragma once

#include <QCoroFuture>
#include <QCoroTask>
#include <QFuture>
#include <QtConcurrentRun>
#include <type_traits>
#include <utility>

// Runs `function(args...)` on a worker and gives its result moved out of the future. Awaiting a
// QFuture itself gives a copy of the result, made on the awaiting thread: for a long list that
// copy is a stall of the window. The function is a plain function and gets its arguments by
// value: no capturing lambda is built inside a co_await expression (GCC 12 miscompiles that).
template <class Function, class... Args>
QCoro::Task<std::invoke_result_t<Function, Args...>> onWorker(Function function, Args... args)
{
    QFuture<std::invoke_result_t<Function, Args...>> future = QtConcurrent::run(function, std::move(args)...);
    co_await QFuture<void>(future);
    co_return future.takeResult();
}
