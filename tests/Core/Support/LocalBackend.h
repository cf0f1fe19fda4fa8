#pragma once

#include "Core/Core/GameGlobals/GameGlobalsBase.h"
#include "Core/Networking/Networking.h"
#include "Core/Settings/BuildConfiguration.h"
#include "Core/Settings/CoreSettings.h"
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

// Drops every call and kept connection, stops the stand-in and puts the configuration, the settings
// registry and the engine thread back.
inline void StopLocalBackend(Platform::Backend::BackendServer& server) {
    VIDazedize::Network::Networking::Instance().ResetForTests();
    Platform::HttpClient::ResetForTests(); // closes its kept-alive connections, so the server stops at once
    server.Stop();
    VIDazedize::Settings::BuildConfiguration::Reset();
    VIDazedize::Settings::CoreSettings::ResetForTests();
    VIDazedize::Core::GameGlobalsBase::ResetEngineThreadForTests();
}

} // namespace CoreTests
