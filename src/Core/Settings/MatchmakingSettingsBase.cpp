/*
 * Builds the matchmaking settings from the server's category, mixing four ways of reading. Numbers
 * and booleans use the silent parse, endpoints are copied as text, the tips are read as JSON, and
 * the call frequencies have their own comma-separated reader. Only the last two log a bad value
 * and keep the default.
 */
#include "Core/Settings/MatchmakingSettingsBase.h"

#include "Platform/Runtime/ArithmeticExceptions.h"
#include "Platform/Runtime/NumberParse.h"
#include "Platform/Runtime/Text.h"

#include <charconv>

namespace VIDazedize::Settings {

namespace {

// Throws instead of returning a flag, so that one bad entry leaves the whole loop in
// ReadCheckTicketCallFrequency at once.
float ParseFloatEntry(std::string_view entry) {
    float value = 0;
    if (Platform::Text::ParseNumber(entry, value) != Platform::Text::NumberParse::Ok) {
        throw Platform::FormatException();
    }
    return value;
}

} // namespace

std::vector<std::string> MatchmakingSettingsBase::DefaultGameTips() {
    std::vector<std::string> tips;
    for (int i = 1; i <= 10; ++i) {
        tips.push_back("Hot Tip " + std::to_string(i) +
                       " ! The quick brown fox daubs the bingo ball faster than the lazy dog " +
                       std::to_string(i) + ".");
    }
    return tips;
}

MatchmakingSettingsBase::MatchmakingSettingsBase(const ServerAppSettings& serverAppSettings) {
    const auto* settings = serverAppSettings.GetCategoryDictionary(_categoryName());
    if (CheckNullDictionary(settings)) {
        return;
    }
    // With this style a present but unreadable value gives zero or false, not the default: "abc"
    // here makes the field 0, while a missing key leaves it at 120.
    ReadParse(settings, "QueueGiveUpSeconds", QueueGiveUpSeconds);
    ReadParse(settings, "MatchmakingWaitTime", MatchmakingWaitTime);
    ReadParse(settings, "MatchmakingForceStartTimeLeft", MatchmakingForceStartTimeLeft);
    ReadParse(settings, "IsTestMatchmaking", IsTestMatchmaking);
    ReadParse(settings, "IsNewMatchmaking", IsNewMatchmaking);
    ReadParse(settings, "DisplayMatchmakingStatus", DisplayMatchmakingStatus);
    ReadParse(settings, "MatchCancelledMinutes", MatchCancelledMinutes);
    ReadParse(settings, "MatchmakingScreenShowTime", MatchmakingScreenShowTime);
    ReadParse(settings, "MatchmakingScreenWaitForLoadAvatars", MatchmakingScreenWaitForLoadAvatars);
    ReadParse(settings, "MatchmakingScreenEllipsesMs", MatchmakingScreenEllipsesMs);
    ReadParse(settings, "MatchmakingScreenCycleAvatarsMs", MatchmakingScreenCycleAvatarsMs);
    ReadParse(settings, "MatchmakingOutroTime", MatchmakingOutroTime);
    ReadText(settings, "POSTGameroomAssignSyncEndpoint", POSTGameroomAssignSyncEndpoint);
    ReadText(settings, "POSTCreateTicketEndpoint", POSTCreateTicketEndpoint);
    ReadText(settings, "POSTForceStartGameroomEndpoint", POSTForceStartGameroomEndpoint);
    ReadText(settings, "POSTMMStartGameEndpoint", POSTMMStartGameEndpoint);
    ReadCheckTicketCallFrequency(settings);
    // A bad list is logged and the built-in tips stay: one bad value must not stop every category.
    ReadJsonStyle(settings, "MatchmakingScreenGameTips", MatchmakingScreenGameTips);
}

void MatchmakingSettingsBase::ReadCheckTicketCallFrequency(const Dictionary* settings) {
    std::string text;
    if (!CheckValidSetting(settings, "CheckTicketCallFrequency", &text)) {
        return;
    }
    // All or nothing: a bad entry is logged and the built-in list stays.
    try {
        // Entries collect in a local list, so a throw halfway leaves the member untouched.
        std::vector<float> frequencies;
        size_t start = 0;
        while (true) {
            const auto end = text.find(',', start);
            // For the last entry end is npos, and the huge count that results is cut by substr to
            // the rest of the text. With "3,5" the first pass takes one character at 0, the second
            // takes all from 2.
            frequencies.push_back(ParseFloatEntry(std::string_view(text).substr(start, end - start)));
            // Tested after the entry is added, so the text behind the last comma is included.
            // Empty text still passes one empty entry to the parser.
            if (end == std::string::npos) {
                break;
            }
            // After a trailing comma start equals the text's size, which substr accepts; the entry
            // is then empty.
            start = end + 1;
        }
        CheckTicketCallFrequency = std::move(frequencies);
    } catch (const std::exception& e) {
        LogReadError("CheckTicketCallFrequency", text, Platform::DescribeException(e));
    }
}

} // namespace VIDazedize::Settings
