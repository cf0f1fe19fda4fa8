/*
 * Resolves a name to a full path, runs the blocking file call on a pool thread and awaits it
 * there. Both tasks share one shape: cancellation is rethrown, while another exception is kept in
 * an exception_ptr and, after the try block, becomes a console line and a false or empty result.
 * No state is held between calls, so nothing here orders two tasks that touch the same file.
 */
#include "Core/Managers/File/FileManager.h"

#include "Platform/Console/Console.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Storage/Files.h"
#include "Platform/Tasks/Awaitables.h"

#include <exception>
#include <fmt/format.h>
#include <utility>

namespace VIDazedize::Managers {

std::string FileManager::CachePath() {
    return Platform::Files::persistentDataPath();
}

std::string FileManager::GetFullPath(const std::string& a_FileName) {
    return Platform::Files::Combine(CachePath(), a_FileName);
}

namespace {

// Joined, an empty name would name the folder itself.
void RequireName(const std::string& a_FileName) {
    if (a_FileName.empty()) {
        throw Platform::ArgumentException("The file name is empty. (Parameter 'a_FileName')");
    }
}

} // namespace

Platform::Task<bool> FileManager::WriteToFile(std::string a_FileName, std::string a_FileContents) {
    // Starts as the bare name, so the log line still has something to show when GetFullPath itself
    // throws.
    std::string fullPath = a_FileName;
    std::exception_ptr failure;
    try {
        fullPath = GetFullPath(a_FileName);
        // Checked inside the try, so an empty name takes the same logged path as a disk error and
        // gives false instead of throwing at the caller.
        RequireName(a_FileName);
        // The lambda owns its path and text, so the pool thread does not reach into the
        // coroutine's frame. The contents are moved out here and must not be used below.
        auto write = Platform::RunOnThreadPool([path = fullPath, text = std::move(a_FileContents)] {
            Platform::Files::WriteAllText(path, text);
        });
        co_await write;
        co_return true;
    } catch (const Platform::OperationCanceledException&) {
        // The loop is shutting down: whether the text reached the disk is not known, but nothing failed.
        throw;
    } catch (...) {
        failure = std::current_exception();
    }
    Platform::Console::LogError(fmt::format("Failed to write to {0} with exception {1}", fullPath,
                                            Platform::DescribeException(failure)));
    co_return false;
}

Platform::Task<std::optional<std::string>> FileManager::TryLoadFromFile(std::string a_FileName,
                                                                        bool logError) {
    std::string fullPath = a_FileName;
    std::exception_ptr failure;
    try {
        fullPath = GetFullPath(a_FileName);
        RequireName(a_FileName);
        auto read =
            Platform::RunOnThreadPool([path = fullPath] { return Platform::Files::ReadAllText(path); });
        std::string text = co_await read;
        co_return std::optional<std::string>(std::move(text));
    } catch (const Platform::OperationCanceledException&) {
        // The loop is shutting down: the file was not read, which says nothing about whether it reads.
        throw;
    } catch (...) {
        failure = std::current_exception();
    }
    auto message = fmt::format("Failed to read from {0} with exception {1}", fullPath,
                               Platform::DescribeException(failure));
    if (logError) {
        Platform::Console::LogError(std::move(message));
    } else {
        Platform::Console::LogWarning(std::move(message));
    }
    co_return std::nullopt;
}

} // namespace VIDazedize::Managers
