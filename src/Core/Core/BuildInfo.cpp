/*
 * Supplies the version texts, reading the running application's version and combining it with the
 * build number; the combined text lives in one process-wide cache behind one lock.
 */
#include "Core/Core/BuildInfo.h"

#include "Platform/Loop/Application.h"

#include <fmt/format.h>
#include <mutex>
#include <optional>

namespace VIDazedize::Core {

namespace {

// Function-local statics are built on first use, so callers running during static initialisation
// work too.
std::mutex& CacheLock() {
    static std::mutex lock;
    return lock;
}

std::optional<std::string>& Cache() {
    static std::optional<std::string> versionFull;
    return versionFull;
}

} // namespace

std::string BuildInfo::version() {
    const auto* app = Platform::Application::TryCurrent();
    return app ? app->version() : std::string();
}

std::string BuildInfo::versionFull() {
    std::lock_guard lock(CacheLock());
    auto& cache = Cache();
    if (!cache) {
        cache = fmt::format("{0}({1})", version(), BUILD_NUMBER);
    }
    // The copy is made before the lock is released, so a reset cannot disturb it.
    return *cache;
}

void BuildInfo::ResetForTests() {
    std::lock_guard lock(CacheLock());
    Cache().reset();
}

} // namespace VIDazedize::Core
