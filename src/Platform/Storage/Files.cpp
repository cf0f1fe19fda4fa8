/*
 * Reads, replaces, moves, deletes and lists files through POSIX calls and std::filesystem, turning
 * errno values into exceptions that carry the path. A write goes to a uniquely named temporary
 * beside its target, is synced and then renamed; the renames of writes, moves and replacements
 * share one helper, which asks the test hook first. One UTF-8 scanner serves reading, writing and
 * file-name cleaning. The data folder's path and creation state sit behind a mutex and are settled
 * on first use, and deletes below that folder compare resolved paths before they remove anything.
 */
#include "Platform/Storage/Files.h"

#include "Platform/Console/Console.h"
#include "Platform/Runtime/Exceptions.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fmt/format.h>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {

namespace fs = std::filesystem;

constexpr const char* AppFolderName = "zib-screw-puzzle";
// Keeps the temporary's name within NAME_MAX however long the target's name is.
constexpr size_t MaxTemporaryBaseLength = 200;
// Only a name that is already taken uses up attempts; any other error ends the search at once.
constexpr int MaxNameAttempts = 100;

// The lock guards every other field. The two flags describe the current path, so whatever changes
// the path must clear them both.
struct FilesState {
    std::mutex lock;
    std::optional<std::string> path; // none: the default, worked out on first use
    bool created = false;
    bool creationFailureLogged = false;
    Files::RenameHook renameHook;
};

FilesState& State() {
    static FilesState state;
    return state;
}

std::string ErrorText(int error) {
    char buffer[256];
    // The GNU form: returns the text, which may or may not live in the buffer.
    return strerror_r(error, buffer, sizeof buffer);
}

void CheckPath(const std::string& path, const char* parameter) {
    if (path.empty()) {
        throw ArgumentException(fmt::format("The path is empty. (Parameter '{0}')", parameter));
    }
    // The OS would silently cut the name at the NUL and touch another file.
    if (path.find('\0') != std::string::npos) {
        throw ArgumentException(
            fmt::format("The path contains a null character. (Parameter '{0}')", parameter));
    }
}

// stat follows links, so a link to a folder counts as a folder. Any failure, a lack of permission
// included, reads as false.
bool IsDirectory(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string ParentFolder(const std::string& path) {
    auto parent = fs::path(path).parent_path().string();
    // A bare name such as "a.txt" has an empty parent; "." stands for it, since an empty string
    // cannot be opened or examined as a folder.
    return parent.empty() ? std::string(".") : parent;
}

std::string BaseName(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

[[noreturn]] void ThrowIO(int error, std::string_view action, const std::string& path) {
    throw IOException(fmt::format("{0} '{1}' failed: {2}", action, path, ErrorText(error)), path, error);
}

[[noreturn]] void ThrowMissingFolder(int error, const std::string& path) {
    throw DirectoryNotFoundException(
        fmt::format("Could not find a part of the path '{0}': {1}", path, ErrorText(error)), path, error);
}

// ENOENT or ENOTDIR for `path`: the file is missing when its folder exists, else the folder is.
[[noreturn]] void ThrowNotFound(int error, const std::string& path) {
    // ENOTDIR means that something in the middle of the path is not a folder, so it goes straight
    // to the missing-folder exception.
    if (error == ENOENT && IsDirectory(ParentFolder(path))) {
        throw FileNotFoundException(fmt::format("Could not find file '{0}': {1}", path, ErrorText(error)),
                                    path, error);
    }
    ThrowMissingFolder(error, path);
}

bool IsNotFound(int error) {
    return error == ENOENT || error == ENOTDIR;
}

// Source files must exist and not be folders.
void RequireFile(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        // Saved first, because the folder check inside ThrowNotFound makes a system call of its
        // own that can overwrite errno.
        int error = errno;
        if (IsNotFound(error)) {
            ThrowNotFound(error, path);
        }
        ThrowIO(error, "Reading", path);
    }
    if (S_ISDIR(info.st_mode)) {
        ThrowIO(EISDIR, "Reading", path);
    }
}

// A name in `folder` that no file has yet, derived from `target`'s name; `create` makes the file and
// returns 0 or an errno value.
template <class Create>
std::pair<std::string, int> CreateUniquelyNamed(const std::string& folder, const std::string& target,
                                                Create create) {
    // As a static of a template, this counter exists once per kind of create callable, so two
    // kinds may use the same number. The random part keeps their names apart, and the create call
    // has the last word by failing with EEXIST.
    static std::atomic<std::uint64_t> counter{0};
    thread_local std::mt19937 generator{std::random_device{}()};
    auto base = BaseName(target).substr(0, MaxTemporaryBaseLength);
    int error = EEXIST;
    for (int attempt = 0; attempt < MaxNameAttempts && error == EEXIST; ++attempt) {
        // For the target "save.json", process 4660 and counter 0, this gives a name like
        // ".save.json.1234-0-0a1b2c3d.tmp": pid, counter and random number in hexadecimal.
        // IsLeftoverTemporary takes this shape apart again, so the two must change together.
        auto name = Files::Combine(folder, fmt::format(".{0}.{1:x}-{2:x}-{3:08x}.tmp", base, ::getpid(),
                                                       counter.fetch_add(1), generator()));
        error = create(name);
        if (error == 0) {
            return {std::move(name), 0};
        }
    }
    // Reached with the first error other than EEXIST, or with EEXIST itself once the attempts are
    // used up. The empty name tells that nothing was created.
    return {std::string(), error};
}

int RenameFile(const std::string& from, const std::string& to, bool noReplace) {
    // The hook is copied under the lock and called without it, so a hook may itself use Files. Its
    // non-zero result is returned as the rename's error and the file system is not touched.
    Files::RenameHook hook;
    {
        std::lock_guard lock(State().lock);
        hook = State().renameHook;
    }
    if (hook) {
        if (int error = hook(from, to)) {
            return error;
        }
    }
    if (noReplace) {
        if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
            return 0;
        }
        // These two errors mean that the flag or the call is unsupported, and lead to the fallback
        // below. Others, EEXIST among them, are real answers for the caller.
        if (errno != EINVAL && errno != ENOSYS) {
            return errno;
        }
        // The file system cannot refuse by itself: look first.
        struct stat info {};
        // lstat does not follow links, so a link whose target is gone still counts as an existing
        // destination.
        if (::lstat(to.c_str(), &info) == 0) {
            return EEXIST;
        }
    }
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// Makes a rename durable. Best effort: some file systems refuse fsync on a folder, and the rename has
// already taken effect, so a failure here is not reported as a failed write.
void SyncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

int WriteFully(int fd, std::string_view data) {
    while (!data.empty()) {
        auto written = ::write(fd, data.data(), data.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        // write may take only part of the data: if it accepts 4 of 10 bytes, the next round starts
        // at the fifth with 6 left.
        data.remove_prefix(static_cast<size_t>(written));
    }
    return 0;
}

// --- UTF-8

// The length of the well-formed sequence at `i`, or 0 when it is ill-formed, with `skip` set to the
// length of its maximal subpart (the bytes one U+FFFD replaces).
size_t SequenceLength(std::string_view text, size_t i, size_t& skip) {
    auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
        return 1;
    }
    size_t length = 0;
    // These bounds hold for the second byte alone, where the lead bytes E0, ED, F0 and F4 narrow
    // the range; later bytes may be anything from 80 to BF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // C0 and C1 are left out because they could only encode values below 0x80, which must take a
    // single byte.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;  // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF; // nothing above U+10FFFF
    } else {
        // A stray continuation byte, C0, C1 or anything above F4 cannot begin a sequence, so this
        // one byte is replaced alone.
        skip = 1;
        return 0;
    }
    for (size_t k = 1; k < length; ++k) {
        if (i + k >= text.size()) {
            // The text ends inside the sequence. E2 82 at the very end stops at k = 2, so both
            // bytes together become one U+FFFD.
            skip = k;
            return 0;
        }
        auto next = static_cast<unsigned char>(text[i + k]);
        unsigned char min = k == 1 ? low : 0x80;
        unsigned char max = k == 1 ? high : 0xBF;
        if (next < min || next > max) {
            // The offending byte is not part of the skip, since it may start a sequence of its
            // own. In E2 28 the skip is 1, and 28 is then read again and kept as "(".
            skip = k;
            return 0;
        }
    }
    return length;
}

// Gives npos for well-formed text, which lets the callers skip building a repaired copy in the
// usual case.
size_t FirstInvalidUtf8(std::string_view text) {
    size_t skip = 0;
    for (size_t i = 0; i < text.size();) {
        size_t length = SequenceLength(text, i, skip);
        if (length == 0) {
            return i;
        }
        i += length;
    }
    return std::string_view::npos;
}

// The text with every ill-formed sequence from `from` on replaced by U+FFFD, as the managed runtime's
// decoder does.
std::string RepairUtf8(std::string_view text, size_t from) {
    std::string out;
    out.reserve(text.size() + 8);
    // Everything before `from` is copied unchecked, so `from` must be a position found by
    // FirstInvalidUtf8.
    out.append(text.substr(0, from));
    size_t skip = 0;
    for (size_t i = from; i < text.size();) {
        size_t length = SequenceLength(text, i, skip);
        if (length != 0) {
            out.append(text.substr(i, length));
            i += length;
        } else {
            out.append("\xEF\xBF\xBD");
            // An ill-formed sequence sets the skip to at least 1, so the loop moves forward on any
            // input.
            i += skip;
        }
    }
    return out;
}

constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

std::string FromEnvironment(const char* name) {
    // An empty value has the terminating NUL as its first character, so it is treated like an
    // unset variable.
    const char* value = std::getenv(name);
    // A relative value is invalid by the XDG rules and ignored.
    return value && value[0] == '/' ? std::string(value) : std::string();
}

std::string DefaultPersistentDataPath() {
    if (auto xdg = FromEnvironment("XDG_DATA_HOME"); !xdg.empty()) {
        return Files::Combine(xdg, AppFolderName);
    }
    if (auto home = FromEnvironment("HOME"); !home.empty()) {
        return Files::Combine(Files::Combine(home, ".local/share"), AppFolderName);
    }
    // The overload with an error code does not throw when the system's temp setting is unusable;
    // "/tmp" then takes its place. For user 1000 the result is "/tmp/zib-screw-puzzle-1000".
    std::error_code error;
    auto temp = fs::temp_directory_path(error).string();
    if (error || temp.empty()) {
        temp = "/tmp";
    }
    // Per user, so one user's folder in a shared temp dir is not another's.
    return Files::Combine(temp, fmt::format("{0}-{1}", AppFolderName, ::getuid()));
}

// Creates the folder (private to the user) and its parents; 0 or an errno value.
int CreatePersistentFolder(const std::string& path) {
    std::error_code error;
    // The error is not looked at: if a parent is still missing, the mkdir below fails and supplies
    // the errno value. Only the last folder gets mode 0700; the parents get the default
    // permissions.
    fs::create_directories(fs::path(path).parent_path(), error);
    if (::mkdir(path.c_str(), 0700) == 0) {
        return 0;
    }
    int mkdirError = errno;
    // mkdir also fails when the folder is already there, which counts as success. Its existing
    // permissions are left as they are.
    return IsDirectory(path) ? 0 : mkdirError;
}

} // namespace

// --- the persistent-data folder

std::string Files::persistentDataPath() {
    auto& state = State();
    std::string path;
    // Filled under the lock but logged after its release, so that the console is not called while
    // the mutex is held.
    std::string failure;
    {
        std::lock_guard lock(state.lock);
        if (!state.path) {
            state.path = DefaultPersistentDataPath();
        }
        path = *state.path;
        // A failed creation is tried again on each call until it succeeds, while the log line
        // appears once until the path is set or reset.
        if (!state.created) {
            int error = CreatePersistentFolder(path);
            if (error == 0) {
                state.created = true;
            } else if (!state.creationFailureLogged) {
                state.creationFailureLogged = true;
                failure = ErrorText(error);
            }
        }
    }
    if (!failure.empty()) {
        // The path is still handed out: each operation on it then reports its own failure.
        Console::LogError(
            fmt::format("Could not create the persistent-data folder '{0}': {1}", path, failure));
    }
    return path;
}

void Files::SetPersistentDataPath(std::string path) {
    CheckPath(path, "path");
    auto& state = State();
    std::lock_guard lock(state.lock);
    // Nothing is created here; clearing the flags makes the next persistentDataPath call create
    // the new folder, and report a failure for it afresh.
    state.path = std::move(path);
    state.created = false;
    state.creationFailureLogged = false;
}

void Files::ResetForTests() {
    auto& state = State();
    std::lock_guard lock(state.lock);
    state.path.reset();
    state.created = false;
    state.creationFailureLogged = false;
    state.renameHook = nullptr;
}

void Files::SetRenameHookForTests(RenameHook hook) {
    std::lock_guard lock(State().lock);
    State().renameHook = std::move(hook);
}

std::string Files::Combine(std::string_view folder, std::string_view name) {
    if (name.empty()) {
        return std::string(folder);
    }
    if (folder.empty() || name.front() == '/') {
        return std::string(name);
    }
    std::string path(folder);
    if (path.back() != '/') {
        path += '/';
    }
    path.append(name);
    return path;
}

// --- whole files

namespace {

std::string ReadText(const std::string& path, bool regularOnly) {
    CheckPath(path, "path");
    // Without O_NONBLOCK opening a named pipe waits for a writer that may never come.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | (regularOnly ? O_NONBLOCK : 0));
    if (fd < 0) {
        int error = errno;
        if (IsNotFound(error)) {
            ThrowNotFound(error, path);
        }
        ThrowIO(error, "Reading", path);
    }
    // Closes the descriptor on every way out, including the throws below.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};

    struct stat info {};
    // Asks about the open descriptor and not the path, so the answer concerns the very file being
    // read, even if the name is given to another one meanwhile.
    if (::fstat(fd, &info) != 0) {
        ThrowIO(errno, "Reading", path);
    }
    if (S_ISDIR(info.st_mode)) {
        ThrowIO(EISDIR, "Reading", path);
    }
    if (regularOnly && !S_ISREG(info.st_mode)) {
        throw IOException(fmt::format("Reading '{0}' failed: it is not a regular file", path), path, EINVAL);
    }
    // One byte more than the size, so the read that finds the end needs no bigger buffer.
    std::string data(S_ISREG(info.st_mode) && info.st_size > 0 ? static_cast<size_t>(info.st_size) + 1 : 4096,
                     '\0');
    size_t size = 0;
    for (;;) {
        // The reported size is only a first guess. A file that grows meanwhile, or one that
        // reports size 0 and so starts with 4096 bytes, is followed by doubling the buffer until
        // read returns 0.
        if (size == data.size()) {
            data.resize(data.size() * 2);
        }
        auto got = ::read(fd, data.data() + size, data.size() - size);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            ThrowIO(errno, "Reading", path);
        }
        if (got == 0) {
            break;
        }
        size += static_cast<size_t>(got);
    }
    // Cuts off the unused zero bytes. This has to come before the view below is taken, because the
    // view points into this string.
    data.resize(size);

    std::string_view text(data);
    if (text.starts_with(Utf8Bom)) {
        text.remove_prefix(Utf8Bom.size());
    }
    // The mark is removed before the check, so the position found counts from the text after it,
    // as RepairUtf8 expects.
    if (auto bad = FirstInvalidUtf8(text); bad != std::string_view::npos) {
        return RepairUtf8(text, bad);
    }
    if (text.size() != data.size()) {
        return std::string(text);
    }
    return data;
}

} // namespace

std::string Files::ReadAllText(const std::string& path) {
    return ReadText(path, false);
}

std::string Files::ReadRegularFileText(const std::string& path) {
    return ReadText(path, true);
}

void Files::WriteAllText(const std::string& path, std::string_view text) {
    CheckPath(path, "path");
    // A trailing slash names a folder. CheckPath has already refused an empty path, which back()
    // relies on.
    if (path.back() == '/') {
        ThrowIO(EISDIR, "Writing", path);
    }
    // Declared outside the block because `text` may point into it until the write is done.
    std::string repaired;
    if (auto bad = FirstInvalidUtf8(text); bad != std::string_view::npos) {
        repaired = RepairUtf8(text, bad);
        text = repaired;
    }

    auto folder = ParentFolder(path);
    int fd = -1;
    auto [temporary, openError] = CreateUniquelyNamed(folder, path, [&fd](const std::string& name) {
        // O_EXCL makes the call fail with EEXIST when the name is taken, which sends
        // CreateUniquelyNamed to its next attempt. The process's umask narrows the 0666.
        fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        return fd < 0 ? errno : 0;
    });
    if (openError != 0) {
        if (IsNotFound(openError)) {
            ThrowMissingFolder(openError, path);
        }
        ThrowIO(openError, "Writing", path);
    }

    int error = WriteFully(fd, text);
    if (error == 0) {
        // A rewritten file keeps its permissions.
        struct stat info {};
        // stat follows links, so when the path is a link the permissions come from the file it
        // points to, while the later rename replaces the link itself. With no earlier file, the
        // mode from open stands.
        if (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
            ::fchmod(fd, info.st_mode & 07777);
        }
        // The content must reach the disk before the rename; otherwise a crash could leave the
        // target's name on a file whose data was not stored.
        if (::fsync(fd) != 0) {
            error = errno;
        }
    }
    // The first error wins, so a failed close does not hide a failed write or sync. EINTR is
    // passed over because Linux has released the descriptor by then.
    if (::close(fd) != 0 && error == 0 && errno != EINTR) {
        error = errno;
    }
    // The target is touched only here, after all earlier steps succeeded, so any failure before it
    // leaves the old file as it was.
    if (error == 0) {
        error = RenameFile(temporary, path, false);
    }
    if (error != 0) {
        ::unlink(temporary.c_str());
        ThrowIO(error, "Writing", path);
    }
    SyncFolder(folder);
}

bool Files::Exists(const std::string& path) {
    if (path.empty() || path.find('\0') != std::string::npos) {
        return false;
    }
    struct stat info {};
    // Pipes and devices count as existing too. A link is judged by its target, so a dangling one
    // does not exist.
    return ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

namespace {

// A delete under the data folder must not reach through a linked folder into files that are not ours.
void RequireStaysInDataFolder(const std::string& path) {
    if (path.front() != '/') {
        return;
    }
    // This takes the state lock and may create the folder, so the function must not be called with
    // that lock held.
    const std::string data = Files::persistentDataPath();
    if (!Files::IsInside(data, path)) {
        return;
    }
    auto resolve = [](const std::string& name) {
        // With a null buffer, realpath allocates the result with malloc, hence the release through
        // free.
        std::unique_ptr<char, decltype(&std::free)> real(::realpath(name.c_str(), nullptr), &std::free);
        return real ? std::optional<std::string>(real.get()) : std::nullopt;
    };
    // Only the folder is resolved, not the last name, because a link in that place is removed as a
    // link and its target does not matter.
    const auto parent = resolve(ParentFolder(path));
    if (!parent) {
        return; // a missing folder: the delete itself reports it
    }
    const auto realData = resolve(data);
    // Equality is tested separately since IsInside is strict. With data folder "/d" and "/d/sub"
    // linked to "/srv", deleting "/d/sub/a" finds the parent "/srv", which is neither "/d" nor
    // inside it, and is refused. A data folder that cannot be resolved is refused as well.
    if (realData && (*parent == *realData || Files::IsInside(*realData, *parent))) {
        return;
    }
    throw IOException(
        fmt::format("Deleting '{0}' failed: its folder leads out of the persistent-data folder", path), path,
        EXDEV);
}

} // namespace

void Files::Delete(const std::string& path) {
    CheckPath(path, "path");
    RequireStaysInDataFolder(path);
    if (::unlink(path.c_str()) == 0) {
        return;
    }
    // Kept before IsDirectory runs, whose stat may change errno.
    int error = errno;
    if (error == ENOENT && IsDirectory(ParentFolder(path))) {
        return;
    }
    if (IsNotFound(error)) {
        ThrowMissingFolder(error, path);
    }
    ThrowIO(error, "Deleting", path);
}

void Files::DeleteTree(const std::string& path) {
    CheckPath(path, "path");
    RequireStaysInDataFolder(path);
    std::error_code error;
    // Removes a link itself, never what it points at.
    fs::remove_all(path, error);
    // A path that runs through something that is not a folder gives ENOTDIR, which counts as
    // nothing to delete, unlike in Delete.
    if (error && !IsNotFound(error.value())) {
        ThrowIO(error.value(), "Deleting", path);
    }
}

void Files::Move(const std::string& sourceFileName, const std::string& destFileName, bool overwrite) {
    CheckPath(sourceFileName, "sourceFileName");
    CheckPath(destFileName, "destFileName");
    // Checking the source first settles which side is to blame: a not-found error from the rename
    // below is then reported against the destination's folder.
    RequireFile(sourceFileName);
    int error = RenameFile(sourceFileName, destFileName, !overwrite);
    if (error == EEXIST && !overwrite) {
        throw IOException(fmt::format("The file '{0}' already exists.", destFileName), destFileName, error);
    }
    if (IsNotFound(error)) {
        ThrowMissingFolder(error, destFileName);
    }
    if (error != 0) {
        ThrowIO(error, fmt::format("Moving '{0}' to", sourceFileName), destFileName);
    }
    auto destFolder = ParentFolder(destFileName);
    SyncFolder(destFolder);
    // The rename changed both folders, so both are synced. They are compared as text, so two
    // spellings of one folder cost only an extra sync.
    if (auto sourceFolder = ParentFolder(sourceFileName); sourceFolder != destFolder) {
        SyncFolder(sourceFolder);
    }
}

void Files::Replace(const std::string& sourceFileName, const std::string& destinationFileName,
                    const std::string& destinationBackupFileName) {
    CheckPath(sourceFileName, "sourceFileName");
    CheckPath(destinationFileName, "destinationFileName");
    if (!destinationBackupFileName.empty()) {
        CheckPath(destinationBackupFileName, "destinationBackupFileName");
    }
    // Both checks come before the backup step, so a missing source or destination leaves an older
    // backup alone.
    RequireFile(sourceFileName);
    RequireFile(destinationFileName);

    if (!destinationBackupFileName.empty()) {
        // A second name for the destination's content, swapped in over the old backup: the destination
        // itself stays in place until the source takes it over.
        auto backupFolder = ParentFolder(destinationBackupFileName);
        auto [linkName, linkError] =
            CreateUniquelyNamed(backupFolder, destinationBackupFileName, [&](const std::string& name) {
                // link cannot overwrite, which is why a temporary name is linked first and then
                // renamed over the old backup. A taken name gives EEXIST and another attempt.
                return ::link(destinationFileName.c_str(), name.c_str()) == 0 ? 0 : errno;
            });
        if (linkError == 0) {
            if (int error = RenameFile(linkName, destinationBackupFileName, false)) {
                ::unlink(linkName.c_str());
                ThrowIO(error, "Writing the backup", destinationBackupFileName);
            }
        } else if (linkError == EXDEV || linkError == EPERM || linkError == EOPNOTSUPP ||
                   linkError == EMLINK) {
            // No hard links here: move the destination aside instead.
            if (int error = RenameFile(destinationFileName, destinationBackupFileName, false)) {
                ThrowIO(error, "Writing the backup", destinationBackupFileName);
            }
        } else if (IsNotFound(linkError)) {
            ThrowMissingFolder(linkError, destinationBackupFileName);
        } else {
            ThrowIO(linkError, "Writing the backup", destinationBackupFileName);
        }
        // The backup's folder is synced before the source takes over the destination's name, so
        // the backup is recorded first.
        SyncFolder(backupFolder);
    }

    if (int error = RenameFile(sourceFileName, destinationFileName, false)) {
        ThrowIO(error, fmt::format("Replacing '{0}' with", sourceFileName), destinationFileName);
    }
    SyncFolder(ParentFolder(destinationFileName));
}

// --- folders

void Files::CreateDirectory(const std::string& path) {
    CheckPath(path, "path");
    std::error_code error;
    fs::create_directories(path, error);
    // An error is forgiven when the folder is there after all, for example because another process
    // made it at the same moment.
    if (error && !IsDirectory(path)) {
        ThrowIO(error.value(), "Creating the folder", path);
    }
    // The outcome itself is checked, so a call that reports no error without a folder standing
    // there still ends in an exception.
    if (!IsDirectory(path)) {
        ThrowIO(EEXIST, "Creating the folder", path);
    }
}

bool Files::DirectoryExists(const std::string& path) {
    return !path.empty() && path.find('\0') == std::string::npos && IsDirectory(path);
}

std::vector<std::string> Files::GetFiles(const std::string& folder) {
    CheckPath(folder, "path");
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    if (error) {
        if (IsNotFound(error.value())) {
            ThrowMissingFolder(error.value(), folder);
        }
        ThrowIO(error.value(), "Listing", folder);
    }
    std::vector<std::string> names;
    for (auto end = fs::directory_iterator(); entries != end; entries.increment(error)) {
        if (error) {
            ThrowIO(error.value(), "Listing", folder);
        }
        std::error_code typeError;
        // Links are followed, so a link to a regular file is listed. An entry whose type cannot be
        // read counts as not regular and is left out.
        if (entries->is_regular_file(typeError)) {
            names.push_back(entries->path().filename().string());
        }
    }
    // A failing increment turns the iterator into the end iterator and leaves the loop, so the
    // error is seen here; without this check a partial list would pass for a complete one.
    if (error) {
        ThrowIO(error.value(), "Listing", folder);
    }
    // The order in which a folder yields its entries is unspecified. Names are compared byte by
    // byte, so "B" comes before "a".
    std::sort(names.begin(), names.end());
    std::vector<std::string> paths;
    paths.reserve(names.size());
    for (const auto& name : names) {
        paths.push_back(Combine(folder, name));
    }
    return paths;
}

namespace {

// Whether a name is the temporary of a whole-file write made by another process: ".<name>.<pid>-<n>-<r>.tmp"
// with a pid that is not this process's.
bool IsLeftoverTemporary(const std::string& name) {
    constexpr std::string_view suffix = ".tmp";
    if (name.size() <= suffix.size() + 1 || name.front() != '.' || !name.ends_with(suffix)) {
        return false;
    }
    // ".save.json.1234-0-0a1b2c3d.tmp" loses its suffix here; the part after the last dot is
    // "1234-0-0a1b2c3d", and the digits before its first dash give the pid 4660. The links Replace
    // makes for a backup have the same shape and are recognised too.
    const std::string_view stem = std::string_view(name).substr(0, name.size() - suffix.size());
    const auto dot = stem.find_last_of('.');
    // A last dot at position 0 is the leading one, which means that there is no tag after a base
    // name.
    if (dot == 0 || dot == std::string_view::npos) {
        return false;
    }
    const std::string_view tag = stem.substr(dot + 1);
    const auto dash = tag.find('-');
    if (dash == 0 || dash == std::string_view::npos) {
        return false;
    }
    const std::string_view digits = tag.substr(0, dash);
    unsigned long long pid = 0;
    const auto [end, failure] = std::from_chars(digits.data(), digits.data() + digits.size(), pid, 16);
    // The second test refuses digits followed by something else: "12g4" parses as 12 and stops at
    // the "g". A number too large for the type is reported through `failure`.
    if (failure != std::errc() || end != digits.data() + digits.size()) {
        return false;
    }
    return pid != static_cast<unsigned long long>(::getpid());
}

} // namespace

int Files::RemoveLeftoverTemporaryFiles(const std::string& folder) {
    CheckPath(folder, "folder");
    int removed = 0;
    std::error_code error;
    // Default options: a linked folder is listed as a link and not entered.
    fs::recursive_directory_iterator it(folder, error);
    // An error in opening or walking the folder ends the loop quietly, and the count reached so
    // far is returned.
    for (fs::recursive_directory_iterator end; !error && it != end; it.increment(error)) {
        std::error_code typeError;
        // The link test comes first because is_regular_file follows links; a link that merely has
        // such a name stays.
        if (!it->is_symlink(typeError) && it->is_regular_file(typeError) &&
            IsLeftoverTemporary(it->path().filename().string())) {
            if (::unlink(it->path().c_str()) == 0) {
                ++removed;
            }
        }
    }
    return removed;
}

// --- names from outside

std::string Files::SafeFileName(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t skip = 0;
    for (size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        bool safe = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
                    c == '_' || c == '-';
        if (safe) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        out += '_';
        if (c < 0x80) {
            ++i;
        } else {
            size_t length = SequenceLength(text, i, skip);
            // Steps over the whole character, so "a/é b" becomes "a___b" although "é" takes two
            // bytes. Ill-formed bytes are skipped as one maximal subpart.
            i += length != 0 ? length : skip;
        }
    }
    // Unsafe characters leave a "_" behind, so only an empty text, "." or ".." itself can end up
    // here.
    if (out.empty() || out == "." || out == "..") {
        throw ArgumentException("The name cannot be used as a file name: it is empty, \".\" or \"..\".");
    }
    return out;
}

bool Files::IsInside(std::string_view folder, std::string_view path) {
    auto unusable = [](std::string_view text) {
        return text.empty() || text.find('\0') != std::string_view::npos;
    };
    if (unusable(folder) || unusable(path)) {
        return false;
    }
    fs::path base{std::string(folder)};
    fs::path target{std::string(path)};
    if (target.is_relative()) {
        // Lets ".." in a relative path count: "../x" in "/d" becomes "/d/../x", normalises to "/x"
        // and is outside.
        target = base / target;
    }
    // After the step above the two can differ only when the folder is relative and the path
    // absolute, so the folder alone is made absolute, from the current directory.
    if (base.is_relative() != target.is_relative()) {
        std::error_code error;
        base = fs::absolute(base, error);
        if (error) {
            return false;
        }
    }
    auto parts = [](const fs::path& p) {
        std::vector<std::string> out;
        for (const auto& part : p.lexically_normal()) {
            // A trailing slash yields an empty last part; dropping it makes "/d/" and "/d" equal.
            if (!part.empty()) {
                out.push_back(part.string());
            }
        }
        return out;
    };
    auto baseParts = parts(base);
    auto targetParts = parts(target);
    // Whole parts are compared, not characters, so "/data2/x" is not inside "/data". The size test
    // excludes the folder itself and keeps std::equal from reading past the end of the shorter
    // list.
    return targetParts.size() > baseParts.size() &&
           std::equal(baseParts.begin(), baseParts.end(), targetParts.begin());
}

} // namespace Platform
