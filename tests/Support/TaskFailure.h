#pragma once

#include "Platform/Tasks/Task.h"

#include <exception>
#include <string>

namespace TestSupport {

// The message of a faulted task's error; empty for any other outcome (also for an error that is no
// std::exception). For test assertions.
template <class T>
std::string FailureOf(const Platform::Task<T>& task) {
    if (!task.IsFaulted()) {
        return {};
    }
    try {
        std::rethrow_exception(task.Exception());
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return {};
    }
}

} // namespace TestSupport
