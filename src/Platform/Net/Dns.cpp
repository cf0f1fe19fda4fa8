#include "Platform/Net/Dns.h"

#include "Platform/Tasks/Awaitables.h"

#include <algorithm>
#include <arpa/inet.h>
#include <memory>
#include <netdb.h>
#include <sys/socket.h>

namespace Platform {

std::vector<std::string> Dns::GetHostAddresses(std::string_view host) {
    if (host.empty()) {
        throw ArgumentException("A host name is required.");
    }
    std::string name(host);
    if (name.size() > 2 && name.front() == '[' && name.back() == ']') {
        name = name.substr(1, name.size() - 2);
    }
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    int status = getaddrinfo(name.c_str(), nullptr, &hints, &found);
    if (status != 0) {
        throw SocketException(status == EAI_NONAME || status == EAI_NODATA ? "No such host is known."
                                                                           : gai_strerror(status),
                              status);
    }
    std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> owned(found, &freeaddrinfo);
    std::vector<std::string> addresses;
    for (addrinfo* entry = found; entry; entry = entry->ai_next) {
        char text[INET6_ADDRSTRLEN] = {};
        const void* raw = nullptr;
        if (entry->ai_family == AF_INET) {
            raw = &reinterpret_cast<sockaddr_in*>(entry->ai_addr)->sin_addr;
        } else if (entry->ai_family == AF_INET6) {
            raw = &reinterpret_cast<sockaddr_in6*>(entry->ai_addr)->sin6_addr;
        } else {
            continue;
        }
        if (inet_ntop(entry->ai_family, raw, text, sizeof text) &&
            std::find(addresses.begin(), addresses.end(), text) == addresses.end()) {
            addresses.emplace_back(text);
        }
    }
    if (addresses.empty()) {
        throw SocketException("No such host is known.", EAI_NONAME);
    }
    return addresses;
}

Task<std::vector<std::string>> Dns::GetHostAddressesAsync(std::string host) {
    return RunOnThreadPool([host = std::move(host)] { return GetHostAddresses(host); });
}

} // namespace Platform
