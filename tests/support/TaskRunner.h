#pragma once

#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QTest>

#include <memory>
#include <optional>

// Runs a coroutine to its end from a test, letting the event loop turn meanwhile. Nothing when it
// did not end within `timeoutMs`.
namespace TaskRunner {
namespace detail {
template <typename T>
struct State {
    std::optional<T> result;
    bool done = false;
};

template <typename T>
QCoro::Task<> drive(QCoro::Task<T> task, std::shared_ptr<State<T>> state) {
    state->result.emplace(co_await std::move(task));
    state->done = true;
}

inline QCoro::Task<> driveVoid(QCoro::Task<> task, std::shared_ptr<State<bool>> state) {
    co_await std::move(task);
    state->result = true;
    state->done = true;
}

template <typename T>
void turnUntil(const std::shared_ptr<State<T>>& state, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!state->done && clock.elapsed() < timeoutMs)
        QTest::qWait(2);
}
} // namespace detail

template <typename T>
std::optional<T> run(QCoro::Task<T> task, int timeoutMs = 30000) {
    auto state = std::make_shared<detail::State<T>>();
    detail::drive(std::move(task), state);
    detail::turnUntil(state, timeoutMs);
    return state->result;
}

// For tasks without a result: true when it ended.
inline bool finish(QCoro::Task<> task, int timeoutMs = 30000) {
    auto state = std::make_shared<detail::State<bool>>();
    detail::driveVoid(std::move(task), state);
    detail::turnUntil(state, timeoutMs);
    return state->done;
}
} // namespace TaskRunner
