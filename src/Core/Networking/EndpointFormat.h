#pragma once

#include "Platform/Net/Http.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace VIDazedize::Network {

// An endpoint template with its "{0}", "{1}" ... replaced by the values, each percent-encoded; other text,
// braces included, stays as it is (a server-sent template cannot make the format fail).
inline std::string FormatEndpoint(std::string_view endpoint, std::initializer_list<std::string_view> values) {
    std::string url;
    url.reserve(endpoint.size());
    for (size_t i = 0; i < endpoint.size();) {
        if (endpoint[i] == '{') {
            const size_t close = endpoint.find('}', i + 1);
            if (close != std::string_view::npos && close > i + 1 && close - i <= 3) {
                size_t index = 0;
                bool digits = true;
                for (size_t d = i + 1; d < close; ++d) {
                    if (endpoint[d] < '0' || endpoint[d] > '9') {
                        digits = false;
                        break;
                    }
                    index = index * 10 + static_cast<size_t>(endpoint[d] - '0');
                }
                if (digits && index < values.size()) {
                    url += Platform::Http::EscapeDataString(*(values.begin() + index));
                    i = close + 1;
                    continue;
                }
            }
        }
        url.push_back(endpoint[i]);
        ++i;
    }
    return url;
}

// A path-only endpoint ("/CheckVersionSetting?...") on the given host address; a whole URL stays.
inline std::string OnHost(std::string_view address, std::string url) {
    if (!url.empty() && url.front() == '/') {
        std::string host(address);
        while (!host.empty() && host.back() == '/') {
            host.pop_back();
        }
        return host + url;
    }
    return url;
}

} // namespace VIDazedize::Network
