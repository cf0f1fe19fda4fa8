#pragma once

#include <string>

namespace VIDazedize::Settings {

// The addresses of the backend and of the outside services, and the outside services' credentials and
// ids, as the build supplies them. The settings categories build their built-in defaults from these, so
// no host or key is compiled into a category; the server's category can still replace each value.
//
// Several members are credentials: never log, show or store them in the clear.
struct BuildConfiguration {
    // Service addresses: scheme and host (and port), no trailing slash; the categories append their paths.
    std::string BackendBaseAddress = "https://127.0.0.1";
    std::string UserDataServiceAddress = "https://127.0.0.1";
    std::string SessionServiceAddress = "https://127.0.0.1";
    std::string TopUpServiceAddress = "https://127.0.0.1";
    std::string PaymentServiceAddress = "https://127.0.0.1";
    std::string NotificationServiceAddress = "https://127.0.0.1";
    std::string AnalyticsServiceAddress = "https://127.0.0.1";
    std::string GameRoomServiceAddress = "https://127.0.0.1";
    std::string GameSettingsServiceAddress = "https://127.0.0.1";
    std::string HelpDeskAddress = "https://127.0.0.1";
    std::string GeocodingServiceAddress = "https://127.0.0.1";
    // The push channel's secure WebSocket address; "/v1" is appended.
    std::string PushChannelAddress = "wss://127.0.0.1";
    // The outside analytics-event service's whole collection address.
    std::string AnalyticsEventCollectionAddress = "https://127.0.0.1/collect";
    // The host the connectivity check pings: a numeric address, optionally with the port its round trip
    // connects to ("127.0.0.1:8443"; 443 without one). A public DNS resolver unless the runner names its
    // local backend.
    std::string EchoServer = "8.8.8.8";

    // The one authority (host, and a port only where the store uses one) the update popup opens a store
    // page on. Never taken from the server: the page address is server data and is checked against it.
    std::string GameStoreHost = "play.google.com";

    // The fixed backend user id of test builds that use one (GameGlobalsBase::UseFakeUserId).
    std::string FakeUserId = "5f0c0ffee0ddba11c0de0001";

    // Outside-service ids and credentials; none is built in.
    std::string SocialAppId;
    std::string SocialClientToken;
    std::string AnalyticsAppToken;
    std::string AnalyticsHashKey;
    std::string AttributionDevKey;
    std::string AttributionAppId;
    std::string HelpDeskBrandId;

    // A copy of the configuration in force.
    static BuildConfiguration Current();
    static void SetCurrent(BuildConfiguration configuration);
    // Back to the local defaults above (tests).
    static void Reset();
};

} // namespace VIDazedize::Settings
