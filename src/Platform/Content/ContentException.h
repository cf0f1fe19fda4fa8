#pragma once

#include <stdexcept>
#include <string>

namespace Platform::Content {

// A catalogue, bundle or content address that cannot be used: unreadable, tampered with, or outside
// where it may come from.
class ContentException : public std::runtime_error {
public:
    explicit ContentException(const std::string& message) : std::runtime_error(message) {}
};

} // namespace Platform::Content
