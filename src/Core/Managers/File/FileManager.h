#pragma once

#include "Platform/Tasks/Task.h"

#include <optional>
#include <string>

namespace VIDazedize::Managers {

// Whole-file text reads and writes under the persistent-data folder, off the main thread. Failures are
// logged to the console and reported by the result, never thrown at the caller.
class FileManager {
public:
    FileManager() = delete;

    // True once the whole text is on disk (replacing the file in one step), false on any failure. The
    // file's folder must exist. A write cancelled by the loop's shutdown ends the task as cancelled.
    static Platform::Task<bool> WriteToFile(std::string a_FileName, std::string a_FileContents);
    // The file's whole text (an empty file gives empty text), or nothing on any failure; a failure is
    // logged as an error, or as a warning when `logError` is false. A cancelled read (the loop shutting
    // down) is no failure: it ends the task as cancelled.
    static Platform::Task<std::optional<std::string>> TryLoadFromFile(std::string a_FileName,
                                                                      bool logError = true);

    // The file a name stands for: a relative name under the cache folder, an absolute path unchanged.
    static std::string GetFullPath(const std::string& a_FileName);

private:
    // The folder relative names are resolved against.
    static std::string CachePath();
};

} // namespace VIDazedize::Managers
