/*
 * Answers whether a network is there, either from a replaceable source function or by walking the
 * system's interface list. One mutex guards the source, which the setter writes and
 * internetReachability reads. Nothing is cached, so each query without a source lists the
 * interfaces anew.
 */
#include "Platform/Net/NetworkReachability.h"

#include <ifaddrs.h>
#include <mutex>
#include <net/if.h>
#include <sys/socket.h>

namespace Platform {

namespace {

std::mutex& SourceLock() {
    static std::mutex lock;
    return lock;
}

std::function<NetworkReachability()>& Source() {
    static std::function<NetworkReachability()> source;
    return source;
}

NetworkReachability InterfacesReachability() {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) {
        return NetworkReachability::NotReachable;
    }
    bool reachable = false;
    for (const ifaddrs* entry = interfaces; entry && !reachable; entry = entry->ifa_next) {
        const unsigned flags = entry->ifa_flags;
        const bool usable = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
        // An interface without an address can have a null ifa_addr, so it is tested before the
        // family is read.
        const bool hasAddress = entry->ifa_addr && (entry->ifa_addr->sa_family == AF_INET ||
                                                    entry->ifa_addr->sa_family == AF_INET6);
        reachable = usable && hasAddress;
    }
    freeifaddrs(interfaces);
    return reachable ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

} // namespace

NetworkReachability Network::internetReachability() {
    // Copied under the lock but called after its release, so a source may itself call
    // SetReachabilitySource without deadlocking.
    std::function<NetworkReachability()> source;
    {
        std::lock_guard lock(SourceLock());
        source = Source();
    }
    return source ? source() : InterfacesReachability();
}

NetworkReachability Network::deviceReachability() {
    return InterfacesReachability();
}

void Network::SetReachabilitySource(std::function<NetworkReachability()> source) {
    std::lock_guard lock(SourceLock());
    Source() = std::move(source);
}

} // namespace Platform
