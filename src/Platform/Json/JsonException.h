#pragma once

#include "Platform/Runtime/Exceptions.h"

#include <string>

namespace Platform {

// Base of the JSON errors: malformed text, or a value that does not fit the type asked for.
class JsonException : public SystemException {
public:
    explicit JsonException(const std::string& message) : SystemException(message) {}
};

// The text is not JSON.
class JsonReaderException : public JsonException {
public:
    JsonReaderException(const std::string& message, size_t position)
        : JsonException(message), _position(position) {}
    size_t Position() const noexcept { return _position; }

private:
    size_t _position;
};

// A value could not be turned into or out of its type (a wrong kind of value, a reference loop, ...).
class JsonSerializationException : public JsonException {
public:
    JsonSerializationException(const std::string& message, std::string path)
        : JsonException(path.empty() ? message : message + " Path '" + path + "'."), _path(std::move(path)) {}
    const std::string& Path() const noexcept { return _path; }

private:
    std::string _path;
};

} // namespace Platform
