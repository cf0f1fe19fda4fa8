/*
 * Answers the core's questions about this game, building its server addresses from the build
 * configuration on each call. Register hands the core a factory, so an instance is made only when
 * that factory is run.
 */
#include "Scripts/PlatformCore/GameGlobals.h"

#include "Core/Settings/BuildConfiguration.h"
#include "Core/Settings/CoreSettings.h"

#include <fmt/format.h>
#include <memory>

namespace ZiBPlatform {

namespace {

using VIDazedize::Settings::BuildConfiguration;

constexpr const char* kPlatformName = "Android";
constexpr const char* kAppName = "ZiB Screw Puzzle";

std::string HostOf(const std::string& address) {
    auto start = address.find("://");
    start = start == std::string::npos ? 0 : start + 3;
    const auto end = address.find_first_of(":/", start);
    return address.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

} // namespace

void GameGlobals::Register() {
    VIDazedize::Settings::CoreSettings::RegisterGameGlobalsClass(
        AssemblyName, ClassName, [] { return std::make_unique<GameGlobals>(); });
}

std::string GameGlobals::AppName() const {
    return kAppName;
}

std::string GameGlobals::BaseServerURL() const {
    return HostOf(BuildConfiguration::Current().BackendBaseAddress);
}

// The appended path begins with a slash, so a configured address ending in one would give a
// doubled slash.
std::string GameGlobals::AppSettingsURL() const {
    return BuildConfiguration::Current().BackendBaseAddress +
           fmt::format("/be/appsetting/{0}?grouped=true", kPlatformName);
}

std::string GameGlobals::BackendAuthenticationEndpoint() const {
    return BuildConfiguration::Current().BackendBaseAddress + "/be/auth";
}

std::string GameGlobals::GameboardUploadURL() const {
    return BuildConfiguration::Current().BackendBaseAddress + "/be/zib/puzzlesettings/e";
}

std::string GameGlobals::GameboardScreenshotsUploadURL() const {
    return BuildConfiguration::Current().GameSettingsServiceAddress;
}

std::string GameGlobals::OneSignalAppID() const {
    return {};
}

std::vector<std::string> GameGlobals::IOSUniversalLinks() const {
    return {"applinks:" + BaseServerURL()};
}

} // namespace ZiBPlatform
