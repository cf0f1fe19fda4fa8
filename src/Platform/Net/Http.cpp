#include "Platform/Net/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>

namespace Platform::Http {

namespace {
// ASCII only: the C library's character classes depend on the locale.
bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : static_cast<char>(c);
    });
    return out;
}

struct UrlDeleter {
    void operator()(CURLU* url) const noexcept { curl_url_cleanup(url); }
};

std::optional<std::string> Part(CURLU* url, CURLUPart part, unsigned flags = 0) {
    char* value = nullptr;
    if (curl_url_get(url, part, &value, flags) != CURLUE_OK || !value) {
        return std::nullopt;
    }
    std::string out(value);
    curl_free(value);
    return out;
}
} // namespace

std::string EscapeDataString(std::string_view text) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c)) {
            out += ch;
        } else {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 0x0F];
        }
    }
    return out;
}

std::string NormalizeHost(std::string_view host) {
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') {
        host = host.substr(1, host.size() - 2);
    }
    while (!host.empty() && host.back() == '.') {
        host.remove_suffix(1);
    }
    return Lower(host);
}

bool IsLoopbackHost(std::string_view host) {
    std::string normalized = NormalizeHost(host);
    return normalized == "localhost" || normalized == "::1" || normalized.rfind("127.", 0) == 0;
}

namespace {
std::optional<UrlParts> ParseWithCurl(std::string_view url);

// Every call checks the same few URLs several times (where its token may go, what the transport accepts),
// and curl's parser costs microseconds: each thread keeps its last few answers.
struct RecentUrl {
    std::string url;
    std::optional<UrlParts> parts;
    bool filled = false;
};
constexpr std::size_t RecentUrlCount = 4;
thread_local std::array<RecentUrl, RecentUrlCount> t_recentUrls;
thread_local std::size_t t_nextRecentUrl = 0;
} // namespace

std::optional<UrlParts> ParseUrl(std::string_view url) {
    for (const auto& recent : t_recentUrls) {
        if (recent.filled && recent.url == url) {
            return recent.parts;
        }
    }
    auto parts = ParseWithCurl(url);
    auto& slot = t_recentUrls[t_nextRecentUrl];
    t_nextRecentUrl = (t_nextRecentUrl + 1) % RecentUrlCount;
    slot.url.assign(url);
    slot.parts = parts;
    slot.filled = true;
    return parts;
}

namespace {
std::optional<UrlParts> ParseWithCurl(std::string_view url) {
    // A URL with control characters or spaces is refused whole rather than cleaned up.
    if (std::any_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) <= 0x20; })) {
        return std::nullopt;
    }
    std::unique_ptr<CURLU, UrlDeleter> handle(curl_url());
    if (!handle) {
        return std::nullopt;
    }
    std::string text(url);
    if (curl_url_set(handle.get(), CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) {
        return std::nullopt;
    }
    auto scheme = Part(handle.get(), CURLUPART_SCHEME);
    auto host = Part(handle.get(), CURLUPART_HOST);
    auto port = Part(handle.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
    auto path = Part(handle.get(), CURLUPART_PATH);
    if (!scheme) {
        return std::nullopt;
    }
    UrlParts parts;
    parts.scheme = Lower(*scheme);
    parts.host = NormalizeHost(host.value_or(""));
    parts.port = port ? std::atoi(port->c_str()) : 0;
    parts.path = path.value_or("/");
    return parts;
}
} // namespace

std::string UrlForLog(std::string_view url) {
    auto parts = ParseUrl(url);
    if (!parts) {
        return "<invalid url>";
    }
    std::string host = parts->host.find(':') != std::string::npos ? "[" + parts->host + "]" : parts->host;
    return parts->scheme + "://" + host + (parts->port > 0 ? ":" + std::to_string(parts->port) : "") +
           parts->path;
}

} // namespace Platform::Http
