#pragma once

#include <string>
#include <string_view>

namespace Platform::Content {

// Addresses of remote content. Everything a backend or a remote catalogue names is a path relative to a
// base address the build configures, so outside data can never point the client at another host.
class ContentPaths {
public:
    // True for a base that remote content may come from: an https URL, or http to this machine's loopback
    // (the local stand-in), with a host and a path ending in '/', no query, fragment or user part.
    static bool IsAllowedBase(std::string_view base);
    // True for a plain relative path: not empty, no scheme or host, no "." or ".." segment, no empty
    // segment, no backslash, '?', '#', '%' or control character, at most 1024 characters.
    static bool IsPlainRelativePath(std::string_view path);
    // The base followed by the path, each segment percent-encoded. Throws ContentException when the base
    // is not allowed or the path is not plain.
    static std::string Join(std::string_view base, std::string_view relativePath);
    // The folder URL of a file URL: everything up to and including its last '/'.
    static std::string FolderOf(std::string_view url);
};

} // namespace Platform::Content
