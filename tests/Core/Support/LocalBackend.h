#pragma once

#include "Core/Core/GameGlobals/GameGlobalsBase.h"
#include "Core/Networking/Networking.h"
#include "Core/Settings/BuildConfiguration.h"
#include "Core/Settings/CoreSettings.h"
#include "Platform/Backend/BackendServer.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Sdk/BackendLogin.h"
#include "Platform/Sdk/SocialSdk.h"
#include "Platform/Storage/Files.h"
#include "Platform/Storage/PackagedAssets.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace CoreTests {

// Starts the backend stand-in and points the game's calls at it: its certificate trusted, its host the
// one the bearer token may go to, its address the configured backend. The login service is a fresh local
// one whose accounts live in the current persistent-data folder (so they go with a test's temporary
// folder), and the backend verifies its tickets with the service's key.
inline void StartLocalBackend(Platform::Backend::BackendServer& server) {
    auto login = std::make_shared<Platform::LocalBackendLogin>(
        Platform::Files::Combine(Platform::Files::persistentDataPath(), "login-service"));
    server.SetSessionTicketKey(login->TicketKey());
    Platform::BackendLogin::SetCurrent(std::move(login));
    Platform::SocialSdk::SetCurrent(std::make_shared<Platform::LocalSocialSdk>());
    server.Start();
    Platform::HttpClient::SetCaBundle(server.CaBundlePath());
    Platform::HttpClient::SetTrustedHosts({"127.0.0.1"});
    VIDazedize::Settings::BuildConfiguration configuration;
    configuration.BackendBaseAddress = server.BaseUrl();
    configuration.AnalyticsServiceAddress = server.BaseUrl();
    configuration.TopUpServiceAddress = server.BaseUrl();
    configuration.UserDataServiceAddress = server.BaseUrl();
    // The local-notification texts, the support look-up and the ticket route, as in the runner.
    configuration.NotificationServiceAddress = server.BaseUrl();
    configuration.HelpDeskAddress = server.BaseUrl();
    configuration.PushChannelAddress = server.PushGatewayAddress();
    // The connectivity check pings the stand-in, as the runner's does.
    configuration.EchoServer = "127.0.0.1:" + std::to_string(server.Port());
    VIDazedize::Settings::BuildConfiguration::SetCurrent(configuration);
}

// The level set the level-paging tests page through instead of the packaged levels: twelve levels for any
// start theme (levels 3, 6, 9 and 12 of two puzzles, level 12 for version 9 on) and three of their own for
// "Paris" (tests/LevelData/backend-levelsettings.json).
inline void UseTestLevelSettings(Platform::Backend::BackendServer& server) {
    std::ifstream in(std::filesystem::path(Platform::PackagedAssets::Root()) / ".." / "tests" / "LevelData" /
                     "backend-levelsettings.json");
    std::stringstream text;
    text << in.rdbuf();
    server.SetLevelSettingsFixture(text.str());
}

// Drops every call and kept connection, stops the stand-in and puts the configuration, the settings
// registry and the engine thread back.
inline void StopLocalBackend(Platform::Backend::BackendServer& server) {
    VIDazedize::Network::Networking::Instance().ResetForTests();
    Platform::HttpClient::ResetForTests(); // closes its kept-alive connections, so the server stops at once
    server.Stop();
    Platform::BackendLogin::ResetForTests();
    Platform::SocialSdk::ResetForTests();
    VIDazedize::Settings::BuildConfiguration::Reset();
    VIDazedize::Settings::CoreSettings::ResetForTests();
    VIDazedize::Core::GameGlobalsBase::ResetEngineThreadForTests();
}

} // namespace CoreTests
