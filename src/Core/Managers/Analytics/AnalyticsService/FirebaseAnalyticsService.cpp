/*
 * Maps game events to the analytics SDK's own event names and parameters. An event name is looked
 * up in a fixed table to get a type, and a switch on that type builds the parameter list from the
 * event's property list or, for a level-up, from a request to the event manager. SendFirebaseEvent
 * then writes a log line and calls the SDK. SDK errors are caught and logged at construction and
 * at each send, whereas a bad revenue text is thrown to the caller.
 */
#include "Core/Managers/Analytics/AnalyticsService/FirebaseAnalyticsService.h"

#include "Core/Events/CoreAnalyticEvents.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Analytics/PropertyLog.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Console/Console.h"
#include "Platform/Runtime/ArithmeticExceptions.h"
#include "Platform/Runtime/Exceptions.h"

#include <array>
#include <cstdlib>
#include <fmt/format.h>
#include <utility>

namespace VIDazedize::Managers::Analytics {

namespace {

using Events::CoreAnalyticEvents;
using Types = FirebaseAnalyticsService::FirebaseEventTypes;

// A row with fewer than three names leaves the other slots as empty views. GetEventType has to
// skip those, or an empty event name would match such a row.
struct EventTableRow {
    Types type;
    std::array<std::string_view, 3> names;
};

// Looked up in this order; the first row naming the event wins.
constexpr std::array<EventTableRow, 5> EventTable{{
    {Types::RewardedAdRevenuePaid,
     {CoreAnalyticEvents::Advertisements::OnRewardedAdRevenuePaid,
      CoreAnalyticEvents::Advertisements::OnBannerAdRevenuePaid,
      CoreAnalyticEvents::Advertisements::OnInterstitialAdRevenuePaid}},
    {Types::Purchase, {CoreAnalyticEvents::Shop::TransactionCompleted}},
    {Types::LevelUp, {"AnalyticsEvent.GamePlay.LevelCompleted"}},
    {Types::userCreated, {CoreAnalyticEvents::InitialAppLoad::NewUserCreated}},
    {Types::FTUEFinished, {"AnalyticsEvent.FTUE.FTUEFinished"}},
}};

// A null list and a missing property both give an empty text. The text parameters are then sent
// empty, but an empty revenue makes ParseDouble throw.
std::string Property(const PropertyLogList* properties, std::string_view name) {
    const PropertyLog* property = properties ? FindProperty(*properties, name) : nullptr;
    return property ? PropertyValueText(property->PropertyValue) : std::string();
}

// The device's culture is the invariant one here.
double ParseDouble(const std::string& text) {
    // strtod stops at the first character it cannot read, so the text counts as a number only if
    // the stop is at its very end: "1.5" passes, "1.5x" stops at the x and throws. Empty text
    // needs its own test, because there the start and the end are the same place and the
    // comparison alone would accept it.
    char* end = nullptr;
    const double value = text.empty() ? 0 : std::strtod(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size()) {
        throw Platform::FormatException("The revenue is not a number.");
    }
    return value;
}

// The parameters as JSON text, for the log line.
std::string PayloadText(const std::vector<Platform::AnalyticsParameter>& parameters) {
    std::string out = "[";
    for (const auto& parameter : parameters) {
        // The text starts as "[" with size 1, so a larger size means an earlier parameter was
        // written and a comma is due.
        out += out.size() > 1 ? ",{\"Name\":" : "{\"Name\":";
        AppendJsonText(out, parameter.Name);
        out += ",\"Value\":";
        if (const auto* text = std::get_if<std::string>(&parameter.Value)) {
            AppendJsonText(out, *text);
        } else if (const auto* number = std::get_if<long long>(&parameter.Value)) {
            out += std::to_string(*number);
        } else {
            // Text and integer were ruled out above, which leaves the double; std::get throws for
            // any other alternative.
            AppendPropertyValueJson(out, Platform::Value(std::get<double>(parameter.Value)));
        }
        out += '}';
    }
    out += ']';
    return out;
}

} // namespace

FirebaseAnalyticsService::FirebaseAnalyticsService(
    std::shared_ptr<Authentication::User> user,
    std::shared_ptr<Settings::AnalyticsSettingsBase> analyticsSettings,
    std::shared_ptr<Settings::GeneralAppSettingsBase> generalAppSettings,
    std::shared_ptr<Platform::AnalyticsSdk> analyticsSdk)
    : _user(std::move(user)), _analyticsSettings(std::move(analyticsSettings)),
      _generalAppSettings(std::move(generalAppSettings)), _analyticsSdk(std::move(analyticsSdk)) {
    // An SDK exception is logged rather than thrown, so the service still gets constructed, with
    // _initialised left false. A missing user or id sets an empty user id.
    try {
        _analyticsSdk->SetAnalyticsCollectionEnabled(true);
        _analyticsSdk->SetUserId(_user && _user->UserId ? *_user->UserId : std::string());
        Platform::Console::LogWarning("Firebase user data");
        _initialised = true;
    } catch (const std::exception& e) {
        Utils::CustomLogger::LogError(
            this, fmt::format("Firebase user data - Exception: {0}", Platform::DescribeException(e)));
    }
}

FirebaseAnalyticsService::FirebaseEventTypes
FirebaseAnalyticsService::GetEventType(std::string_view eventName) {
    for (const auto& row : EventTable) {
        for (std::string_view name : row.names) {
            if (!name.empty() && name == eventName) {
                return row.type;
            }
        }
    }
    return Types::None;
}

void FirebaseAnalyticsService::OnAnalyticsEventReceived(const AnalyticsDTO& dto, Arguments args) {
    const Types type = GetEventType(dto.EventName);
    if (type == Types::None) {
        return;
    }
    const PropertyLogList* properties = args.empty() ? nullptr : args.front().Peek<PropertyLogList>();
    switch (type) {
    case Types::LevelUp: {
        // The level is not read from the event: it is the game's current level at the moment of
        // handling. It is widened to long long, the integer type PayloadText looks for.
        const int level =
            EventManager::Instance().Request<int>(Events::CoreEvents::Game::Request_CurrentGameLevel);
        SendFirebaseEvent("level_up", {{"level", static_cast<long long>(level)}});
        break;
    }
    case Types::RewardedAdRevenuePaid: {
        // Parsed before anything is built and outside the try of SendFirebaseEvent, so a bad
        // revenue leaves this method as an exception and no event is sent.
        const double value = ParseDouble(Property(properties, "revenue"));
        // Built in place: a braced list would copy every text once more.
        std::vector<Platform::AnalyticsParameter> parameters;
        parameters.reserve(6);
        parameters.push_back({"ad_platform", std::string("AppLovin")});
        parameters.push_back({"ad_source", Property(properties, "networkName")});
        parameters.push_back({"ad_unit_name", Property(properties, "placement")});
        parameters.push_back({"ad_format", Property(properties, "adPlacementType")});
        parameters.push_back({"value", value});
        parameters.push_back({"currency", std::string("USD")});
        SendFirebaseEvent("ad_impression", std::move(parameters));
        break;
    }
    // The purchase event is recognised but ends in a log line; nothing goes to the SDK.
    case Types::Purchase:
        Platform::Console::LogWarning(
            "loging purchases is not needed for Android app - we need to update if we do iOS app");
        break;
    case Types::userCreated:
        SendFirebaseEvent("sign_up", {{"method", std::string("BE-PlayFab")}});
        break;
    case Types::FTUEFinished:
        SendFirebaseEvent("tutorial_complete", {});
        break;
    case Types::None:
        break;
    }
}

void FirebaseAnalyticsService::SendFirebaseEvent(std::string name,
                                                 std::vector<Platform::AnalyticsParameter> parameters) {
    try {
        // The log line must come first: LogEvent is given the name and parameters by move, after
        // which their contents can no longer be relied on.
        Platform::Console::LogWarning("Sending SendFirebaseEvent : " + name +
                                      ", payload: " + PayloadText(parameters));
        _analyticsSdk->LogEvent(std::move(name), std::move(parameters));
    } catch (const std::exception& e) {
        Utils::CustomLogger::LogError(
            this, fmt::format("SendFirebaseEvent error: {0}", Platform::DescribeException(e)));
    }
}

} // namespace VIDazedize::Managers::Analytics
