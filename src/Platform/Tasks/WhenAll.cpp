#include "Platform/Tasks/WhenAll.h"

namespace Platform {

Task<> WhenAll(std::vector<Task<>> tasks) {
    Detail::GroupOutcome outcome;
    for (auto& task : tasks) {
        auto settled = Detail::AwaitQuietly(task);
        co_await settled;
        outcome.Note(task);
    }
    outcome.Throw();
}

} // namespace Platform
