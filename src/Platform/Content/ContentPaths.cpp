/*
 * Decides which addresses remote content may come from, and builds the full URL from a base and a
 * relative path. Join runs both checks itself, so a caller cannot get a URL from an unchecked
 * pair, while FolderOf only cuts text and its result still has to pass IsAllowedBase.
 */
#include "Platform/Content/ContentPaths.h"

#include "Platform/Content/ContentException.h"
#include "Platform/Net/Http.h"

#include <algorithm>

namespace Platform::Content {

bool ContentPaths::IsAllowedBase(std::string_view base) {
    auto parts = Http::ParseUrl(base);
    if (!parts || parts->host.empty() || base.empty() || base.back() != '/') {
        return false;
    }
    if (base.find_first_of("?#@\\") != std::string_view::npos) {
        return false;
    }
    return parts->scheme == "https" || (parts->scheme == "http" && Http::IsLoopbackHost(parts->host));
}

bool ContentPaths::IsPlainRelativePath(std::string_view path) {
    if (path.empty() || path.size() > 1024 || path.front() == '/') {
        return false;
    }
    // Refusing '%' keeps an encoded "%2e%2e" from standing in for "..". Without the unsigned cast,
    // bytes above 0x7f could be negative and count as control characters.
    if (std::any_of(path.begin(), path.end(), [](char c) {
            unsigned char u = static_cast<unsigned char>(c);
            return u < 0x20 || u == 0x7f || c == '\\' || c == '?' || c == '#' || c == '%' || c == ':';
        })) {
        return false;
    }
    size_t start = 0;
    // The "<=" catches a trailing slash: for "a/" the second round starts at 2, the path's length,
    // and finds an empty segment.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) {
            end = path.size();
        }
        std::string_view segment = path.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}

std::string ContentPaths::Join(std::string_view base, std::string_view relativePath) {
    if (!IsAllowedBase(base)) {
        throw ContentException("The content base " + Http::UrlForLog(base) + " is not an allowed base");
    }
    if (!IsPlainRelativePath(relativePath)) {
        throw ContentException("A content path is not a plain relative path");
    }
    std::string url(base);
    size_t start = 0;
    while (start < relativePath.size()) {
        size_t end = relativePath.find('/', start);
        if (end == std::string_view::npos) {
            end = relativePath.size();
        }
        // Segments are escaped one at a time so the slashes between them survive: "a b/c" becomes
        // "a%20b/c".
        url += Http::EscapeDataString(relativePath.substr(start, end - start));
        if (end < relativePath.size()) {
            url += '/';
        }
        start = end + 1;
    }
    return url;
}

// Without a slash the result is empty, which IsAllowedBase refuses.
std::string ContentPaths::FolderOf(std::string_view url) {
    size_t slash = url.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(url.substr(0, slash + 1));
}

} // namespace Platform::Content
