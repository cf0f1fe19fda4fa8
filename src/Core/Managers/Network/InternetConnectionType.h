#pragma once

namespace VIDazedize::Managers::InternetConnection {

// How the device reaches the network, as "Networking.Request_GetInternetConnectionType" answers it.
enum class InternetConnectionType : int { None = 0, Wifi = 1, Cellular = 2 };

} // namespace VIDazedize::Managers::InternetConnection
