#include "Platform/Net/NetworkReachability.h"

#include <gtest/gtest.h>

using Platform::Network;
using Platform::NetworkReachability;

TEST(NetworkReachabilityTest, ASetSourceAnswersUntilItIsClearedAndTheDeviceAnswersAgain) {
    const NetworkReachability device = Network::internetReachability();
    EXPECT_NE(NetworkReachability::ReachableViaCarrierDataNetwork, device) << "a desktop has no carrier";

    for (const auto played :
         {NetworkReachability::NotReachable, NetworkReachability::ReachableViaCarrierDataNetwork,
          NetworkReachability::ReachableViaLocalAreaNetwork}) {
        Network::SetReachabilitySource([played] { return played; });
        EXPECT_EQ(played, Network::internetReachability());
    }
    Network::Reset();
    EXPECT_EQ(device, Network::internetReachability());
}
