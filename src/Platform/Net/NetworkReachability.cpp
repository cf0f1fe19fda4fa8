#include "Platform/Net/NetworkReachability.h"

#include <atomic>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace Platform {

namespace {
// -1: the machine's own answer; otherwise the reachability set for tests.
std::atomic<int> g_override{-1};

NetworkReachability MachineReachability() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        return NetworkReachability::NotReachable;
    }
    bool found = false;
    for (const ifaddrs* entry = list; entry && !found; entry = entry->ifa_next) {
        if (!entry->ifa_addr) {
            continue;
        }
        const int family = entry->ifa_addr->sa_family;
        const unsigned flags = entry->ifa_flags;
        found = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) && (flags & IFF_RUNNING) &&
                !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return found ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}
} // namespace

NetworkReachability Network::internetReachability() {
    const int forced = g_override.load(std::memory_order_acquire);
    return forced >= 0 ? static_cast<NetworkReachability>(forced) : MachineReachability();
}

void Network::SetReachabilityForTests(std::optional<NetworkReachability> reachability) {
    g_override.store(reachability ? static_cast<int>(*reachability) : -1, std::memory_order_release);
}

} // namespace Platform
