/*
 * Deals with a cached file whose text was read but could not be parsed: the failure goes to the
 * log, and the file is deleted on the thread pool provided it still holds the very text that
 * failed. A deletion that fails is logged and swallowed, so the caller simply finds no record.
 */
#include "Scripts/PlatformCore/Managers/LevelData/CacheFileReader.h"

#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Runtime/Exceptions.h"

#include <fmt/format.h>
#include <memory>

namespace ZiBPlatform::Managers {

using Platform::Files;
using VIDazedize::Utils::CustomLogger;

void CacheFileReader::LogReadFailure(const std::type_info& caller, long long index,
                                     const std::string& failure) {
    CustomLogger::LogError(
        caller, fmt::format("An exception occurred while reading cached file index {0}. Exception: {1}",
                            index, failure));
}

Platform::Task<> CacheFileReader::RemoveUnreadable(const std::type_info& caller, PathLocks& locks,
                                                   std::string path, std::string text, long long index) {
    // Shared with the worker's lambda, so the handle outlives whichever of the two finishes first.
    auto handle = std::make_shared<PathLocks::Handle>(locks.Take(path));
    try {
        auto remove = Platform::RunOnThreadPool([path, handle, text = std::move(text)] {
            auto lock = handle->Lock();
            // Compared again under the lock because a write may have put a good file here since
            // the failed parse.
            if (Files::Exists(path) && Files::ReadRegularFileText(path) == text) {
                Files::Delete(path);
            }
        });
        co_await remove;
        handle->Release();
    } catch (const Platform::OperationCanceledException&) {
        throw;
    } catch (const std::exception& e) {
        handle->Release();
        CustomLogger::LogError(caller,
                               fmt::format("An exception occurred while deleting cached file index {0}. "
                                           "Exception: {1}",
                                           index, Platform::DescribeException(e)));
    }
}

} // namespace ZiBPlatform::Managers
