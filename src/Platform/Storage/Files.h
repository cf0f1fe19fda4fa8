#pragma once

#include "Platform/Storage/IOException.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// The persistent-data folder and whole-file text I/O. Every operation may be called from any thread.
//
// Failures raise IOException (FileNotFoundException, DirectoryNotFoundException) with the path and the OS
// error text; an empty path or one holding a NUL character raises ArgumentException.
class Files {
public:
    // --- the persistent-data folder
    // The folder, created on first use after each change. Default: $XDG_DATA_HOME/zib-screw-puzzle, else
    // $HOME/.local/share/zib-screw-puzzle, else a private folder under the system temp dir.
    static std::string persistentDataPath();
    static void SetPersistentDataPath(std::string path);

    // The platform's path-joining rule: a relative name is appended with '/', unless the folder already
    // ends with one; an absolute name is used unchanged; an empty side gives the other.
    static std::string Combine(std::string_view folder, std::string_view name);

    // --- whole files
    // The whole file as UTF-8 text, without a leading byte-order mark; invalid byte sequences read as U+FFFD.
    static std::string ReadAllText(const std::string& path);
    // The same for a path that must name a regular file: anything else (a named pipe, a device, a folder)
    // raises IOException at once instead of blocking the reader.
    static std::string ReadRegularFileText(const std::string& path);
    // Replaces the file with the text (UTF-8, no byte-order mark) atomically: the text goes to a temporary
    // file in the same folder, is flushed to disk, then renamed over the target. On failure the previous
    // file is untouched and the temporary is gone. The folder must exist.
    static void WriteAllText(const std::string& path, std::string_view text);

    // True when the path names an existing file (not a folder); never throws.
    static bool Exists(const std::string& path);
    // Removes the file, a link as a link; a missing file is not an error, a missing folder is. Under the
    // persistent-data folder a path whose folder leads out of it through a link is refused (IOException).
    static void Delete(const std::string& path);
    // Removes a file, a link (as a link) or a folder with everything in it, never following a link; a
    // missing path is fine. Under the persistent-data folder the same refusal as Delete.
    static void DeleteTree(const std::string& path);
    // Renames the file; an existing destination is an error unless `overwrite`, then it is replaced.
    static void Move(const std::string& sourceFileName, const std::string& destFileName,
                     bool overwrite = false);
    // Renames the source over the existing destination in one step; with a backup name, the destination's
    // previous content is kept under that name first (an older backup is replaced). Source and destination
    // must both exist.
    static void Replace(const std::string& sourceFileName, const std::string& destinationFileName,
                        const std::string& destinationBackupFileName = {});

    // --- folders
    // Creates the folder and any missing parents; an existing folder is fine.
    static void CreateDirectory(const std::string& path);
    static bool DirectoryExists(const std::string& path);
    // Full paths (folder joined with the name) of the files directly in the folder, sorted by name.
    static std::vector<std::string> GetFiles(const std::string& folder);
    // Removes, anywhere under the folder, the temporary files of whole-file writes that another process
    // (one killed mid-write) left behind; this process's own are in use and stay. Links are not followed.
    // Yields how many were removed; a missing folder removes none. Call it where the game starts.
    static int RemoveLeftoverTemporaryFiles(const std::string& folder);

    // --- names from outside
    // The text reduced to [A-Za-z0-9._-] (every other character, one per code point, becomes '_'); throws
    // ArgumentException when that leaves "", "." or "..".
    static std::string SafeFileName(std::string_view text);
    // True when the path lies strictly inside the folder after "." and ".." are resolved lexically (a
    // relative path is taken relative to the folder). Symbolic links are not followed.
    static bool IsInside(std::string_view folder, std::string_view path);

    // --- tests
    // Consulted just before every rename Files makes (writes, Move, Replace): a non-zero errno value makes
    // that rename fail with it. An empty hook removes it.
    using RenameHook = std::function<int(const std::string& from, const std::string& to)>;
    static void SetRenameHookForTests(RenameHook hook);
    // Back to the default folder and no rename hook.
    static void ResetForTests();
};

} // namespace Platform
