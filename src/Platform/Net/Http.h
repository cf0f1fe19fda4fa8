#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Platform::Http {

// Percent-encodes every byte outside RFC 3986's unreserved set (A-Z a-z 0-9 - . _ ~), as %XX in upper case;
// for values put into a URL's path or query.
std::string EscapeDataString(std::string_view text);

// The parts of an absolute URL that the transport and its checks look at.
struct UrlParts {
    std::string scheme; // lower case
    std::string host;   // lower case, IPv6 without brackets; empty for a scheme without hosts (file:)
    int port = 0;       // the scheme's default when the URL gives none
    std::string path;
};

// The URL's parts; none when it is not an absolute URL curl would accept or holds spaces or control
// characters.
std::optional<UrlParts> ParseUrl(std::string_view url);

// The URL reduced to what a log line may carry: scheme, host, port and path, never the user part, the query
// or the fragment (values and tokens travel there). "<invalid url>" when it does not parse.
std::string UrlForLog(std::string_view url);

// A host name as hosts are compared: lower case, IPv6 without brackets, no trailing dot.
std::string NormalizeHost(std::string_view host);

// True for 127.0.0.0/8, ::1 and localhost.
bool IsLoopbackHost(std::string_view host);

} // namespace Platform::Http
