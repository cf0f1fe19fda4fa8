#pragma once

#include "Core/Settings/BuildConfiguration.h"
#include "Platform/Backend/BackendServer.h"
#include "Platform/Net/HttpClient.h"

namespace CoreTests {

// Starts the backend stand-in and points the game's calls at it: its certificate trusted, its host the
// one the bearer token may go to, its address the configured backend.
inline void StartLocalBackend(Platform::Backend::BackendServer& server) {
    server.Start();
    Platform::HttpClient::SetCaBundle(server.CaBundlePath());
    Platform::HttpClient::SetTrustedHosts({"127.0.0.1"});
    VIDazedize::Settings::BuildConfiguration configuration;
    configuration.BackendBaseAddress = server.BaseUrl();
    VIDazedize::Settings::BuildConfiguration::SetCurrent(configuration);
}

} // namespace CoreTests
