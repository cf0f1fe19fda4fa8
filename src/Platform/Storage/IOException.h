#pragma once

#include "Platform/Runtime/Exceptions.h"

#include <string>
#include <utility>

namespace Platform {

// A file operation failed. Carries the path it was about and the OS error number (0 when the failure did
// not come from the OS); the message holds both the path and the OS error text.
class IOException : public SystemException {
public:
    explicit IOException(const std::string& message, std::string path = {}, int errorCode = 0)
        : SystemException(message), _path(std::move(path)), _errorCode(errorCode) {}

    const std::string& Path() const noexcept { return _path; }
    int ErrorCode() const noexcept { return _errorCode; }

private:
    std::string _path;
    int _errorCode;
};

// The file itself is missing (its folder exists).
class FileNotFoundException : public IOException {
public:
    using IOException::IOException;
};

// A folder on the way to the path is missing (or is not a folder).
class DirectoryNotFoundException : public IOException {
public:
    using IOException::IOException;
};

} // namespace Platform
