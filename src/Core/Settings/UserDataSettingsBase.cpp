/*
 * Reads the user-data endpoints, switches and profile defaults from two server categories and
 * turns the frame colour list into colours. The constructor calls ParseUserFrameColors last,
 * because the text it parses comes from the second category. Each entry of that text goes through
 * TryParseHtmlColor, which leaves hex forms to ToColor and looks names up in a fixed table.
 */
#include "Core/Settings/UserDataSettingsBase.h"

#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/GeneralUtils.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Runtime/Text.h"
#include "Platform/Runtime/TextCase.h"

#include <array>
#include <fmt/format.h>

namespace VIDazedize::Settings {

namespace {

// Splits 0xRRGGBB into three channels from 0 to 1: 0xFFA500 gives 255, 165 and 0, hence 1.0, about
// 0.647 and 0.0.
Platform::Color FromHex(unsigned rgb) {
    auto channel = [rgb](int shift) { return static_cast<float>((rgb >> shift) & 0xFF) / 255.0f; };
    return {channel(16), channel(8), channel(0)};
}

struct NamedColor {
    std::string_view name;
    unsigned rgb;
};

// Adding a name means raising the 22 as well, since surplus entries do not compile. Two pairs
// share a value: cyan with aqua, and fuchsia with magenta.
constexpr std::array<NamedColor, 22> NamedColors{{
    {"red", 0xFF0000},       {"cyan", 0x00FFFF},    {"blue", 0x0000FF},   {"darkblue", 0x0000A0},
    {"lightblue", 0xADD8E6}, {"purple", 0x800080},  {"yellow", 0xFFFF00}, {"lime", 0x00FF00},
    {"fuchsia", 0xFF00FF},   {"white", 0xFFFFFF},   {"silver", 0xC0C0C0}, {"grey", 0x808080},
    {"black", 0x000000},     {"orange", 0xFFA500},  {"brown", 0xA52A2A},  {"maroon", 0x800000},
    {"green", 0x008000},     {"olive", 0x808000},   {"navy", 0x000080},   {"teal", 0x008080},
    {"aqua", 0x00FFFF},      {"magenta", 0xFF00FF},
}};

} // namespace

// Builds a new list of nine colours on each call. It initialises UserFrameColors, so the palette
// is in place before a constructor body runs.
std::vector<Platform::Color> UserDataSettingsBase::DefaultUserFrameColors() {
    return {FromHex(0xFF9F66), FromHex(0x457EFB), FromHex(0xFFD661), FromHex(0xDC48C3), FromHex(0x5AD72B),
            FromHex(0xF25B57), FromHex(0x994DF3), FromHex(0x5CE0D4), FromHex(0xA6A6A6)};
}

// Writes the colour only on success; on false the caller's value is untouched.
bool UserDataSettingsBase::TryParseHtmlColor(std::string_view text, Platform::Color& color) {
    if (text.empty()) {
        return false;
    }
    if (text.front() == '#') {
        // With the "#" given, ToColor reads exactly the hex forms meant here.
        try {
            color = Utils::GeneralUtils::ToColor(text);
            return true;
        } catch (const Platform::ArgumentException&) {
            // Catching here makes a malformed hex entry merely unreadable. Let through, the
            // exception would end the whole list in ParseUserFrameColors.
            return false;
        }
    }
    for (const auto& named : NamedColors) {
        if (Platform::Text::EqualsIgnoreCase(named.name, text)) {
            color = FromHex(named.rgb);
            return true;
        }
    }
    return false;
}

UserDataSettingsBase::UserDataSettingsBase(const ServerAppSettings& serverAppSettings) {
    const auto* settings = serverAppSettings.GetCategoryDictionary(_categoryName());
    if (CheckNullDictionary(settings)) {
        return;
    }
    CheckValidSetting<std::string>(settings, "PATCHUserDataUpdateEndpoint", PATCHUserDataUpdateEndpoint);
    CheckValidSetting<std::string>(settings, "POSTUserNameRefreshEndpoint", POSTUserNameRefreshEndpoint);
    CheckValidSetting<std::string>(settings, "POSTUserStartupFlagsUpdateEndpoint",
                                   POSTUserStartupFlagsUpdateEndpoint);
    CheckValidSetting<std::string>(settings, "POSTInternalAdIdsEndpoint", POSTInternalAdIdsEndpoint);
    CheckValidSetting(settings, "ForceShowUserAppTrackingPopup", ForceShowUserAppTrackingPopup);
    CheckValidSetting(settings, "BypassGDPRConsent", BypassGDPRConsent);

    const auto* userDefaults = serverAppSettings.GetCategoryDictionary(UserDefaultsCategoryName);
    // A missing second category skips only this block; what was read above stays.
    if (!CheckNullDictionary(userDefaults)) {
        CheckValidSetting(userDefaults, "userNameMaxLength", UserNameMaxLength);
        CheckValidSetting(userDefaults, "UserAvatarsCount", UserAvatarsCount);
        CheckValidSetting<std::string>(userDefaults, "UserFrameColorsList", UserFrameColorsListString);
    }
    ParseUserFrameColors();
}

// Replaces the palette only when at least one entry is readable, and skips the others:
// "red,foo,#00FF00" gives two colours.
void UserDataSettingsBase::ParseUserFrameColors() {
    if (Platform::Text::IsBlank(UserFrameColorsListString, Platform::Text::LineWhiteSpace)) {
        return;
    }
    std::vector<Platform::Color> colors;
    try {
        std::string cleaned;
        for (char c : UserFrameColorsListString) {
            // Braces and white space go wherever they stand, even inside a name: "{ red, dark blue
            // }" becomes "red,darkblue".
            if (!Platform::Text::IsWhiteSpace(c) && c != '{' && c != '}') {
                cleaned.push_back(c);
            }
        }
        size_t start = 0;
        // For "red,teal", 8 characters long, start runs 0, 4 and then 9, which ends the loop. With
        // <= an empty text after a final comma also gets a pass, and TryParseHtmlColor rejects it.
        while (start <= cleaned.size()) {
            auto end = cleaned.find(',', start);
            if (end == std::string::npos) {
                end = cleaned.size();
            }
            Platform::Color color;
            if (TryParseHtmlColor(std::string_view(cleaned).substr(start, end - start), color)) {
                colors.push_back(color);
            }
            start = end + 1;
        }
    } catch (const std::exception& e) {
        Utils::CustomLogger::LogError(
            this, fmt::format("An exception occurred while parsing color list. Exception: {0}",
                              Platform::DescribeException(e)));
    }
    // The list is declared outside the try, so colours read before an exception still count.
    if (!colors.empty()) {
        UserFrameColors = std::move(colors);
    }
}

} // namespace VIDazedize::Settings
