/*
 * Builds the new content in a sibling temporary file and renames it over the destination, so a
 * reader opening the path finds one complete version. Once the temporary exists, a failure up to
 * and including the rename removes it and throws with the errno value. The temporary's name is
 * fixed per path, so calls for one path must not overlap.
 */
#include "Platform/Storage/PrivateFile.h"

#include "Platform/Storage/IOException.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {

IOException Failure(std::string_view owner, const std::string& what, const std::string& path, int error) {
    return IOException(std::string(owner) + " could not " + what + " " + path + ": " + std::strerror(error),
                       path, error);
}

void WriteAll(int fd, std::string_view text, const std::string& path, std::string_view owner) {
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // A zero return sets no errno, so it is reported as EIO instead of being retried forever.
        if (n <= 0) {
            throw Failure(owner, "write", path, n < 0 ? errno : EIO);
        }
        written += static_cast<size_t>(n);
    }
}

} // namespace

void WritePrivateFileAtomically(const std::string& path, std::string_view text, std::string_view owner) {
    const std::string temporary = path + ".tmp";
    ::unlink(temporary.c_str());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        throw Failure(owner, "create", temporary, errno);
    }
    try {
        WriteAll(fd, text, temporary, owner);
        if (::fsync(fd) != 0) {
            throw Failure(owner, "sync", temporary, errno);
        }
    } catch (...) {
        ::close(fd);
        ::unlink(temporary.c_str());
        throw;
    }
    ::close(fd);
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        // Saved first, because unlink may overwrite errno.
        const int error = errno;
        ::unlink(temporary.c_str());
        throw Failure(owner, "replace", path, error);
    }
    // For a/b.json this gives a/; without a slash, npos + 1 wraps to 0 and the empty result
    // selects the current folder.
    const std::string folder = path.substr(0, path.find_last_of('/') + 1);
    if (const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

} // namespace Platform
