/*
 * Fills the gameplay tuning from a server category, on top of the defaults set in the class. Plain
 * values are read straight into their fields, whereas three lists arrive as comma-separated text
 * and are split here. The default constructor, and the server one when its category is absent,
 * parse the built-in texts instead.
 */
#include "Scripts/PlatformCore/Settings/GameplaySettingsBase.h"

#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Runtime/ArithmeticExceptions.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Runtime/NumberParse.h"

#include <cctype>
#include <charconv>
#include <limits>

namespace ZiBPlatform::Core::Settings {

namespace {

// The text as the typed read leaves it: an empty text is an absent one.
const std::string& Present(const std::string& text) {
    // Stops an empty text before it is split: ParseNameList would otherwise turn it into a list
    // with one empty name. The exception ends up in the handler of ReadCommaLists.
    if (text.empty()) {
        throw Platform::NullReferenceException();
    }
    return text;
}

// Returns a value or throws, with separate exceptions for a number outside the int range, such as
// 3000000000, and for text that is no number.
int ParseIntEntry(std::string_view entry) {
    int value = 0;
    switch (Platform::Text::ParseNumber(entry, value)) {
    case Platform::Text::NumberParse::Ok:
        return value;
    case Platform::Text::NumberParse::Overflow:
        throw Platform::OverflowException("Value was either too large or too small for an Int32.");
    case Platform::Text::NumberParse::Format:
        break;
    }
    throw Platform::FormatException();
}

// Split at every comma; each entry a decimal integer, surrounding white space allowed.
std::vector<int> ParseIntList(const std::string& text) {
    // A bad entry throws and discards this local list, so a caller assigning the result never gets
    // a half-filled one.
    std::vector<int> values;
    size_t start = 0;
    while (true) {
        const auto end = text.find(',', start);
        // For "500,400,800" the commas are at 3 and 7, giving the pieces at 0, 4 and 8. At the
        // last piece end is npos, and substr cuts the oversized length to what remains. After a
        // trailing comma start equals the text's length, which substr accepts as an empty entry.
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
        // The cast is needed because isspace is undefined for negative char values, which
        // non-ASCII bytes can be. Blanks inside a name go too: "Boulder 0, Boulder1" becomes
        // "Boulder0,Boulder1".
        if (!std::isspace(static_cast<unsigned char>(c))) {
            compact.push_back(c);
        }
    }
    std::vector<std::string> names;
    size_t start = 0;
    while (true) {
        const auto end = compact.find(',', start);
        // "A,,B" gives "A", an empty name and "B".
        names.push_back(compact.substr(start, end - start));
        if (end == std::string::npos) {
            return names;
        }
        start = end + 1;
    }
}

} // namespace

// The two boulder lists have only their texts as defaults and must be parsed; ComboTargets has its
// own default list. No handler guards this parse, so the built-in texts must stay valid or
// construction throws.
GameplaySettingsBase::GameplaySettingsBase() {
    ParseDefaultLists();
}

GameplaySettingsBase::GameplaySettingsBase(const VIDazedize::Settings::ServerAppSettings& serverAppSettings) {
    // A virtual call inside a constructor uses this class's own version, so a derived class that
    // overrides the category name does not change which category is read here.
    const auto* settings = serverAppSettings.GetCategoryDictionary(_categoryName());
    if (CheckNullDictionary(settings)) {
        ParseDefaultLists();
        return;
    }
    // The defaults are in place before the body runs, so every read below starts from a field that
    // holds its built-in value.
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
    // The boulder lists are still empty at this point; this call fills them. Its parse errors are
    // caught inside, so the settings below are read regardless.
    ReadCommaLists(settings);
    CheckValidSetting(settings, "ShowSkipLevelAdStartPuzzleIndex", ShowSkipLevelAdStartPuzzleIndex);
    CheckValidSetting(settings, "ShowSkipLevelAdDelaySeconds", ShowSkipLevelAdDelaySeconds);
    CheckValidSetting(settings, "ComboEnabled", ComboEnabled);
    CheckValidSetting(settings, "ComboHapticsEnabled", ComboHapticsEnabled);
    CheckValidSetting(settings, "ComboShakeEnabled", ComboShakeEnabled);
    CheckValidSetting(settings, "ComboResetTimeMS", ComboResetTimeMS);
}

void GameplaySettingsBase::ParseDefaultLists() {
    // With the built-in texts this yields the five delays 500, 400, 800, 400, 400 and eight
    // boulder names.
    EarthquakeBoulderTriggers = ParseIntList(_earthquakeBoulderTriggers);
    EarthquakeBoulderList = ParseNameList(_earthquakeBoulderListString);
}

void GameplaySettingsBase::ReadCommaLists(const Dictionary* settings) {
    // One guarded block: the first error skips the rest, and lists not yet parsed keep what they held.
    try {
        // Each list is read into its text field first and then parsed from there, so the order
        // within a pair matters. An invalid trigger text, for example, skips the names and leaves
        // ComboTargets at 2, 3, 4, 5.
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
