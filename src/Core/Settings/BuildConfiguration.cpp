/*
 * Keeps one process-wide configuration behind a mutex. Readers get a copy and writers replace the
 * whole value, so text already copied out of it does not follow a later SetCurrent.
 */
#include "Core/Settings/BuildConfiguration.h"

#include <mutex>
#include <utility>

namespace VIDazedize::Settings {

namespace {

std::mutex& Lock() {
    static std::mutex lock;
    return lock;
}

BuildConfiguration& Instance() {
    static BuildConfiguration instance;
    return instance;
}

} // namespace

BuildConfiguration BuildConfiguration::Current() {
    std::lock_guard guard(Lock());
    return Instance();
}

void BuildConfiguration::SetCurrent(BuildConfiguration configuration) {
    std::lock_guard guard(Lock());
    Instance() = std::move(configuration);
}

void BuildConfiguration::Reset() {
    // Takes no lock itself: SetCurrent locks the same mutex, which is not recursive.
    SetCurrent(BuildConfiguration{});
}

} // namespace VIDazedize::Settings
