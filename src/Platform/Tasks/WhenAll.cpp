/*
 * Waits until the whole group has settled, then rethrows its recorded outcome.
 */
#include "Platform/Tasks/WhenAll.h"

namespace Platform {

Task<> WhenAll(std::vector<Task<>> tasks) {
    auto settled = Detail::SettleAll(std::move(tasks));
    Detail::GroupOutcome outcome = co_await settled;
    outcome.Throw();
}

} // namespace Platform
