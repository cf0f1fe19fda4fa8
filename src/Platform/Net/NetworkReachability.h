#pragma once

#include <optional>

namespace Platform {

// The device's network reachability, as the engine reports it.
enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

// Whether the device has a network at all: some interface other than loopback is up and running with an
// address. It says nothing of whether any host answers. Thread-safe.
class Network {
public:
    static NetworkReachability internetReachability();

    // Plays a device with (or without) a network; none restores the machine's own answer.
    static void SetReachabilityForTests(std::optional<NetworkReachability> reachability);
    static void Reset() { SetReachabilityForTests(std::nullopt); }
};

} // namespace Platform
