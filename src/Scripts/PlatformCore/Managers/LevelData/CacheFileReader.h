#pragma once

#include "Platform/Storage/Files.h"
#include "Platform/Tasks/Awaitables.h"
#include "Platform/Tasks/Task.h"
#include "Scripts/PlatformCore/Managers/LevelData/PathLocks.h"

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <typeinfo>

namespace ZiBPlatform::Managers {

// Reads one file of a level cache on the thread pool. A file that is there but does not hold the record is
// removed, unless a write has replaced it since, so the record is fetched again; a disk error leaves it.
// Every failure is logged for the caller with the file's index. Main thread; the task resumes there.
class CacheFileReader {
public:
    // The file's text as the record; throws when it is not one. Runs on the thread pool.
    template <class T>
    using Parse = std::function<T(const std::string& text)>;

    // The record, or nothing when the file is missing or unreadable.
    template <class T>
    static Platform::Task<std::optional<T>> Read(const std::type_info& caller, PathLocks& locks,
                                                 std::string path, long long index, Parse<T> parse);

private:
    template <class T>
    struct Attempt {
        std::optional<T> record;
        std::string unreadableText;
        std::string failure;
    };

    static void LogReadFailure(const std::type_info& caller, long long index, const std::string& failure);
    static Platform::Task<> RemoveUnreadable(const std::type_info& caller, PathLocks& locks, std::string path,
                                             std::string text, long long index);
};

template <class T>
Platform::Task<std::optional<T>> CacheFileReader::Read(const std::type_info& caller, PathLocks& locks,
                                                       std::string path, long long index, Parse<T> parse) {
    auto check = Platform::RunOnThreadPool([path] { return Platform::Files::Exists(path); });
    const bool exists = co_await check;
    if (!exists) {
        co_return std::nullopt;
    }
    std::string unreadableText;
    try {
        auto readWork = Platform::RunOnThreadPool([path, parse] {
            Attempt<T> attempt;
            // Only a regular file: a named pipe would hold the worker for ever. An I/O failure leaves the
            // file alone.
            std::string text = Platform::Files::ReadRegularFileText(path);
            try {
                attempt.record = parse(text);
            } catch (const std::exception& e) {
                attempt.failure = Platform::DescribeException(e);
                attempt.unreadableText = std::move(text);
            }
            return attempt;
        });
        Attempt<T> attempt = co_await readWork;
        if (attempt.record) {
            co_return std::move(attempt.record);
        }
        LogReadFailure(caller, index, attempt.failure);
        unreadableText = std::move(attempt.unreadableText);
    } catch (const Platform::OperationCanceledException&) {
        throw;
    } catch (const std::exception& e) {
        LogReadFailure(caller, index, Platform::DescribeException(e));
        co_return std::nullopt;
    }
    auto remove = RemoveUnreadable(caller, locks, std::move(path), std::move(unreadableText), index);
    co_await remove;
    co_return std::nullopt;
}

} // namespace ZiBPlatform::Managers
