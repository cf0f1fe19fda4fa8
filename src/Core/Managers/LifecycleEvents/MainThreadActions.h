#pragma once

#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Runtime/ConcurrentQueue.h"
#include "Platform/Runtime/Exceptions.h"

#include <exception>
#include <fmt/format.h>
#include <functional>

namespace VIDazedize::Managers::LifecycleEvents {

// Runs the queued actions one at a time until the queue is empty, so actions queued by a running action
// run in this drain too; a failing action is logged under the caller's name and the rest still run.
template <class Caller>
void RunMainThreadActions(Platform::ConcurrentQueue<std::function<void()>>& queue, const Caller* caller) {
    std::function<void()> action;
    while (queue.TryDequeue(action)) {
        if (!action) {
            continue;
        }
        try {
            action();
        } catch (...) {
            Utils::CustomLogger::LogError(
                caller, fmt::format("Exception thrown on calling action on main thread. Exception: {0}",
                                    Platform::DescribeException(std::current_exception())));
        }
        action = nullptr;
    }
}

} // namespace VIDazedize::Managers::LifecycleEvents
