#include "Scripts/PlatformCore/Settings/GameplaySettingsBase.h"

#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Runtime/ArithmeticExceptions.h"
#include "Platform/Runtime/Exceptions.h"

#include <cctype>
#include <charconv>
#include <limits>

namespace ZiBPlatform::Core::Settings {

namespace {

// The text as the typed read leaves it: an empty text is an absent one.
const std::string& Present(const std::string& text) {
    if (text.empty()) {
        throw Platform::NullReferenceException();
    }
    return text;
}

int ParseIntEntry(std::string_view entry) {
    const auto first = entry.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        throw Platform::FormatException();
    }
    entry = entry.substr(first, entry.find_last_not_of(" \t\r\n") - first + 1);
    if (entry.front() == '+') {
        entry.remove_prefix(1);
    }
    int value = 0;
    auto result = std::from_chars(entry.data(), entry.data() + entry.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        throw Platform::OverflowException("Value was either too large or too small for an Int32.");
    }
    if (entry.empty() || result.ec != std::errc() || result.ptr != entry.data() + entry.size()) {
        throw Platform::FormatException();
    }
    return value;
}

// Split at every comma; each entry a decimal integer, surrounding white space allowed.
std::vector<int> ParseIntList(const std::string& text) {
    std::vector<int> values;
    size_t start = 0;
    while (true) {
        const auto end = text.find(',', start);
        values.push_back(ParseIntEntry(std::string_view(text).substr(start, end - start)));
        if (end == std::string::npos) {
            return values;
        }
        start = end + 1;
    }
}

// Every blank removed, then split at every comma; empty entries stay.
std::vector<std::string> ParseNameList(const std::string& text) {
    std::string compact;
    for (char c : text) {
        if (!std::isspace(static_cast<unsigned char>(c))) {
            compact.push_back(c);
        }
    }
    std::vector<std::string> names;
    size_t start = 0;
    while (true) {
        const auto end = compact.find(',', start);
        names.push_back(compact.substr(start, end - start));
        if (end == std::string::npos) {
            return names;
        }
        start = end + 1;
    }
}

} // namespace

GameplaySettingsBase::GameplaySettingsBase() {
    ParseDefaultLists();
}

GameplaySettingsBase::GameplaySettingsBase(const VIDazedize::Settings::ServerAppSettings& serverAppSettings) {
    const auto* settings = serverAppSettings.GetCategoryDictionary(_categoryName());
    if (CheckNullDictionary(settings)) {
        ParseDefaultLists();
        return;
    }
    CheckValidSetting(settings, "PowerupLightingTargetLayers", PowerupLightingTargetLayers);
    CheckValidSetting(settings, "PowerupLightingTargetLayerRandomWeights",
                      PowerupLightingTargetLayerRandomWeights);
    CheckValidSetting(settings, "DifficultyPopupEnabled", DifficultyPopupEnabled);
    CheckValidSetting(settings, "EnviromentModifiersLimitedToReplayMode",
                      EnviromentModifiersLimitedToReplayMode);
    CheckValidSetting(settings, "InvertGravityOnReplayMode", InvertGravityOnReplayMode);
    CheckValidSetting(settings, "CheckPlayerOutOfMovesEnabled", CheckPlayerOutOfMovesEnabled);
    CheckValidSetting(settings, "IntervalToCheckOutOfMoves", IntervalToCheckOutOfMoves);
    CheckValidSetting(settings, "ShowEnviromentEveryLevel", ShowEnviromentEveryLevel);
    CheckValidSetting(settings, "EarthquakeStartAfterLevel", EarthquakeStartAfterLevel);
    CheckValidSetting(settings, "EarthquakeEnabled", EarthquakeEnabled);
    CheckValidSetting(settings, "EarthquakeShowEveryXLevel", EarthquakeShowEveryXLevel);
    CheckValidSetting(settings, "EarthquakeCooldownDefault", EarthquakeCooldownDefault);
    CheckValidSetting(settings, "EarthquakeCooldownMax", EarthquakeCooldownMax);
    CheckValidSetting(settings, "EarthquakeCooldownIncrement", EarthquakeCooldownIncrement);
    CheckValidSetting(settings, "WindStartAfterLevel", WindStartAfterLevel);
    CheckValidSetting(settings, "WindEnabled", WindEnabled);
    CheckValidSetting(settings, "WindShowEveryXLevel", WindShowEveryXLevel);
    CheckValidSetting(settings, "WindCooldownDefault", WindCooldownDefault);
    CheckValidSetting(settings, "WindCooldownMin", WindCooldownMin);
    CheckValidSetting(settings, "WindCooldownMax", WindCooldownMax);
    CheckValidSetting(settings, "WindStrengthMin", WindStrengthMin);
    CheckValidSetting(settings, "WindStrengthMax", WindStrengthMax);
    CheckValidSetting(settings, "TutorialUnlockHole", TutorialUnlockHole);
    CheckValidSetting(settings, "TutorialRemoveScrew", TutorialRemoveScrew);
    CheckValidSetting(settings, "RetryLimitedToPuzzle", RetryLimitedToPuzzle);
    CheckValidSetting(settings, "AllowAutoTouch", AllowAutoTouch);
    CheckValidSetting(settings, "MaxAutoTouchDistance", MaxAutoTouchDistance);
    ReadCommaLists(settings);
    CheckValidSetting(settings, "ShowSkipLevelAdStartPuzzleIndex", ShowSkipLevelAdStartPuzzleIndex);
    CheckValidSetting(settings, "ShowSkipLevelAdDelaySeconds", ShowSkipLevelAdDelaySeconds);
    CheckValidSetting(settings, "ComboEnabled", ComboEnabled);
    CheckValidSetting(settings, "ComboHapticsEnabled", ComboHapticsEnabled);
    CheckValidSetting(settings, "ComboShakeEnabled", ComboShakeEnabled);
    CheckValidSetting(settings, "ComboResetTimeMS", ComboResetTimeMS);
}

void GameplaySettingsBase::ParseDefaultLists() {
    EarthquakeBoulderTriggers = ParseIntList(_earthquakeBoulderTriggers);
    EarthquakeBoulderList = ParseNameList(_earthquakeBoulderListString);
}

void GameplaySettingsBase::ReadCommaLists(const Dictionary* settings) {
    // One guarded block: the first error skips the rest, and lists not yet parsed keep what they held.
    try {
        CheckValidSetting<std::string>(settings, "EarthquakeBoulderTriggers", _earthquakeBoulderTriggers);
        EarthquakeBoulderTriggers = ParseIntList(Present(_earthquakeBoulderTriggers));
        CheckValidSetting<std::string>(settings, "EarthquakeBoulderList", _earthquakeBoulderListString);
        EarthquakeBoulderList = ParseNameList(Present(_earthquakeBoulderListString));
        CheckValidSetting<std::string>(settings, "ComboTargets", _comboTargets);
        ComboTargets = ParseIntList(Present(_comboTargets));
    } catch (const std::exception& e) {
        VIDazedize::Utils::CustomLogger::LogError(this, "Error parsing EarthquakeBoulderTriggers" +
                                                            Platform::DescribeException(e));
    }
}

} // namespace ZiBPlatform::Core::Settings
