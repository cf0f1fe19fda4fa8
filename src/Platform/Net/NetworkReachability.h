#pragma once

#include <functional>

namespace Platform {

// How the device can reach a network, as the engine reports it. The answer says only that a network
// interface is there, not that any host answers.
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// The device's network reachability. Thread-safe; cheap enough to ask before each play.
class Network {
public:
    // Reachable over the local area network while an interface other than loopback is up, running and has
    // an IPv4 or IPv6 address; not reachable otherwise (and when the interfaces cannot be listed), unless a
    // source was set.
    static NetworkReachability internetReachability();
    // The device's own answer, whatever source is set.
    static NetworkReachability deviceReachability();

    // Where the answer comes from instead (tests and runners that play an offline device); an empty source
    // restores the device's.
    static void SetReachabilitySource(std::function<NetworkReachability()> source);
    static void Reset() { SetReachabilitySource({}); }
};

} // namespace Platform
