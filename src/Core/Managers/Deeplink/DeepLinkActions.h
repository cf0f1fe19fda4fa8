#pragma once

#include <string_view>

namespace VIDazedize::Managers::DeepLink {

// The actions a deep link can name. The numbers travel on the bus.
enum class DeepLinkActions : int {
    TestStartingTheme = 0,
    AppsFlyer = 1,
    OneSignalDeepLink = 2,
};

// The member's name ("AppsFlyer"), which a parsed link's DTO carries as its id; empty for no member.
constexpr std::string_view DeepLinkActionName(DeepLinkActions action) {
    switch (action) {
    case DeepLinkActions::TestStartingTheme:
        return "TestStartingTheme";
    case DeepLinkActions::AppsFlyer:
        return "AppsFlyer";
    case DeepLinkActions::OneSignalDeepLink:
        return "OneSignalDeepLink";
    }
    return {};
}

} // namespace VIDazedize::Managers::DeepLink
