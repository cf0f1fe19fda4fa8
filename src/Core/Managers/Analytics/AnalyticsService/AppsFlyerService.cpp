/*
 * Turns the game's analytics events into AppsFlyer SDK calls and brings the SDK's callbacks back
 * into the game. An event name is looked up in a fixed table, and a match is recorded from the
 * property list in the event's first argument, from settings and from values requested over the
 * event bus; a failure while recording is logged and ends there. In the other direction, SDK
 * callbacks pass through a liveness check to a component on a scene object, which parses the text
 * and hands conversion data and found deep links to the callbacks given at construction. The SDK
 * is initialised in the constructor but started only once the tracking answer arrives. Dispose
 * cuts the callback path before it destroys the scene object.
 */
#include "Core/Managers/Analytics/AnalyticsService/AppsFlyerService.h"

#include "Core/Events/CoreAnalyticEvents.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Analytics/PropertyLog.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/LocalSession/PersistentUserDataDTO.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Json/JsonValue.h"
#include "Platform/Runtime/ArithmeticExceptions.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Runtime/TextCase.h"
#include "Platform/Scene/SceneObject.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <fmt/format.h>
#include <utility>

namespace VIDazedize::Managers::Analytics {

namespace {

using Events::CoreAnalyticEvents;
using Events::CoreEvents;
using Types = AppsFlyerService::AppsFlyerEventTypes;
using Values = std::map<std::string, std::string>;

// One event type with up to three event names. A row with fewer names leaves the remaining slots
// as empty views, which GetEventType has to skip.
struct EventTableRow {
    Types type;
    std::array<std::string_view, 3> names;
};

// Looked up in this order; the first row naming the event wins.
constexpr std::array<EventTableRow, 6> EventTable{{
    {Types::RewardedAdReceivedReward, {CoreAnalyticEvents::Advertisements::OnRewardedAdReceivedReward}},
    {Types::RewardedAdRevenuePaid,
     {CoreAnalyticEvents::Advertisements::OnRewardedAdRevenuePaid,
      CoreAnalyticEvents::Advertisements::OnBannerAdRevenuePaid,
      CoreAnalyticEvents::Advertisements::OnInterstitialAdRevenuePaid}},
    {Types::Purchase, {CoreAnalyticEvents::Shop::TransactionCompleted}},
    {Types::LevelUp, {"AnalyticsEvent.GamePlay.LevelCompleted"}},
    {Types::AdViewed,
     {"AnalyticsEvent.Advertisements.OnBannerAdDisplayed",
      CoreAnalyticEvents::Advertisements::OnIntersitialAdDisplayed,
      "AnalyticsEvent.Advertisements.OnRewardedAdDisplayed"}},
    {Types::AdClicked,
     {CoreAnalyticEvents::Advertisements::OnBannerAdClicked,
      "AnalyticsEvent.Advertisements.OnIntersitialAdClicked",
      "AnalyticsEvent.Advertisements.OnRewardedAdClicked"}},
}};

// The string form of the first property of that name; "" when there is none. Without a property list, or
// for a property whose value is null, the read fails (the event is not recorded).
std::string Property(const PropertyLogList* properties, std::string_view name) {
    // A null list means the event came without arguments or its first argument was of another
    // type. Throwing here stops the SDK call being built, and OnAnalyticsEventReceived logs the
    // failure.
    if (!properties) {
        throw Platform::NullReferenceException("The event has no property list.");
    }
    const PropertyLog* property = FindProperty(*properties, name);
    if (!property) {
        // An absent property is tolerated and goes out as empty text, whereas a property that is
        // present but null is an error.
        return {};
    }
    if (!property->PropertyValue.HasValue()) {
        throw Platform::NullReferenceException("The property " + std::string(name) + " is null.");
    }
    return PropertyValueText(property->PropertyValue);
}

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

using Platform::Text::IsBlank;

} // namespace

// Fetches the ad settings, builds the callback object and only then initialises the SDK, so the
// object and its link to this service are already in place when the SDK first calls back.
AppsFlyerService::AppsFlyerService(std::shared_ptr<Authentication::User> user,
                                   std::shared_ptr<Settings::AnalyticsSettingsBase> analyticsSettings,
                                   std::shared_ptr<Settings::GeneralAppSettingsBase> generalAppSettings,
                                   ConversionDataCallback onConversionData, DeepLinkCallback onDeepLink,
                                   std::shared_ptr<Platform::AttributionSdk> sdk)
    : _user(std::move(user)), _analyticsSettings(std::move(analyticsSettings)),
      _generalAppSettings(std::move(generalAppSettings)),
      _sdk(sdk ? std::move(sdk) : Platform::AttributionSdk::Current()),
      _alive(std::make_shared<AppsFlyerService*>(this)), _onConversionData(std::move(onConversionData)),
      _onDeepLink(std::move(onDeepLink)) {
    _adSettings = EventManager::Instance().Request<std::shared_ptr<Settings::AdSettingsBase>>(
        CoreEvents::VIDazedizeAppSettings::Request_GetAdSettings);
    // When the request yields no settings, a default-constructed object stands in, so Record can
    // read _adSettings without a null check.
    if (!_adSettings) {
        _adSettings = std::make_shared<Settings::AdSettingsBase>();
    }
    _callbackSceneObject = Platform::SceneObject::Create(AppsFlyerComponentObject::ObjectName);
    _callbackObject = _callbackSceneObject->AddComponent<AppsFlyerComponentObject>();
    // The component keeps a plain pointer to this service, which is why Dispose has to clear it.
    _callbackObject->SetService(this);
    // The callbacks handed to the SDK may outlive this service. They hold only a weak reference to
    // the token: a shared one would keep it alive and defeat the reset in Dispose.
    std::weak_ptr<AppsFlyerService*> alive = _alive;
    // Wraps one component method as an SDK callback. The service and its component are looked up
    // at each call, not at registration, so a call after Dispose, or after the scene object was
    // destroyed, does nothing.
    auto forward = [alive](void (AppsFlyerComponentObject::*method)(const std::string&)) {
        return [alive, method](const std::string& text) {
            auto service = alive.lock();
            if (auto* callbacks = service ? (*service)->CallbackObject() : nullptr) {
                (callbacks->*method)(text);
            }
        };
    };
    Platform::AttributionCallbacks callbacks;
    callbacks.onConversionDataSuccess = forward(&AppsFlyerComponentObject::onConversionDataSuccess);
    callbacks.onConversionDataFail = forward(&AppsFlyerComponentObject::onConversionDataFail);
    callbacks.onAppOpenAttribution = forward(&AppsFlyerComponentObject::onAppOpenAttribution);
    callbacks.onAppOpenAttributionFailure = forward(&AppsFlyerComponentObject::onAppOpenAttributionFailure);
    callbacks.inAppResponseReceived = forward(&AppsFlyerComponentObject::inAppResponseReceived);
    callbacks.requestResponseReceived = forward(&AppsFlyerComponentObject::requestResponseReceived);
    callbacks.onDeepLinking = forward(&AppsFlyerComponentObject::onDeepLinking);
    if (!_initialised) {
        _sdk->InitSDK(_analyticsSettings->AppsFlyerAnalyticsDevKey,
                      _analyticsSettings->AppsFlyerAnalyticsAppID, std::move(callbacks));
        _initialised = true;
    }
}

// Dispose can run twice, by hand and again from here: the first run empties the pointers, so the
// second finds nothing to clear or destroy.
AppsFlyerService::~AppsFlyerService() {
    Dispose();
}

void AppsFlyerService::Dispose() {
    // The callbacks still queued find no service.
    _alive.reset();
    if (_callbackObject) {
        _callbackObject->SetService(nullptr);
    }
    // The scene object may already have been destroyed from elsewhere, so only a live one is
    // destroyed here.
    if (_callbackSceneObject && !_callbackSceneObject->IsDestroyed()) {
        Platform::Destroy(_callbackSceneObject);
    }
    _callbackSceneObject.reset();
    _callbackObject.reset();
}

// Null after Dispose and also when the component was destroyed while this service still holds its
// pointer.
AppsFlyerService::AppsFlyerComponentObject* AppsFlyerService::CallbackObject() const noexcept {
    return _callbackObject && !_callbackObject->IsDestroyed() ? _callbackObject.get() : nullptr;
}

std::string AppsFlyerService::GetAttributionId() const {
    return _sdk->InstallationId();
}

// The match is exact and case-sensitive. Several names can share a type: OnBannerAdRevenuePaid and
// OnInterstitialAdRevenuePaid both give RewardedAdRevenuePaid. A name found in no row gives None,
// which the caller ignores.
AppsFlyerService::AppsFlyerEventTypes AppsFlyerService::GetEventType(std::string_view eventName) {
    for (const auto& row : EventTable) {
        for (std::string_view name : row.names) {
            // Without the empty check, an event with an empty name would match the unused second
            // slot of the first row and be taken for a received reward.
            if (!name.empty() && name == eventName) {
                return row.type;
            }
        }
    }
    return Types::None;
}

// Accepts the text only if the whole of it is one number, independent of the locale: "0.0125"
// gives 0.0125, while "1,5" stops at the comma and throws, as do empty text, a leading space and a
// value out of range.
double AppsFlyerService::ParseRevenue(const std::string& text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || at != end) {
        throw Platform::FormatException("The revenue is not a number.");
    }
    return value;
}

// Runs the start sequence. The customer id and the privacy switches are set before StartSDK so
// that they already apply to the first session, and the login event follows the start. A missing
// user or id is sent as empty text.
void AppsFlyerService::RequestAuthorizationTrackingComplete(bool isDataTrackingAuthorized) {
    const std::string userId = _user && _user->UserId ? *_user->UserId : std::string();
    _sdk->SetCustomerUserId(userId);
    _sdk->SubscribeForDeepLink();
    // All three switches restrict data, so each gets the inverse of the permission: authorised
    // gives false three times, not authorised gives true three times.
    _sdk->SetPrivacySwitches(!isDataTrackingAuthorized, !isDataTrackingAuthorized, !isDataTrackingAuthorized);
    _sdk->StartSDK();
    _sdk->SendEvent("af_login", {{"af_customer_user_id", userId}});
}

void AppsFlyerService::OnAnalyticsEventReceived(const AnalyticsDTO& dto, Arguments args) {
    const Types type = GetEventType(dto.EventName);
    if (type == Types::None) {
        return;
    }
    // Keeps a bad property, a missing record or an unparsable revenue from throwing into the
    // caller; the event is logged as failed instead.
    try {
        Record(dto, type, args);
    } catch (const std::exception& e) {
        Utils::CustomLogger::LogError(
            this, fmt::format("Failed to Record AF Event: {0}", Platform::DescribeException(e)));
    }
}

void AppsFlyerService::Record(const AnalyticsDTO& /*dto*/, AppsFlyerEventTypes type, Arguments args) {
    // Stays null when there are no arguments or the first is not a property list. Only the
    // branches that call Property need it; the level and reward branches take their values from
    // the bus and work without it.
    const PropertyLogList* properties = args.empty() ? nullptr : args.front().Peek<PropertyLogList>();
    auto& bus = EventManager::Instance();
    const auto& settings = *_analyticsSettings;
    switch (type) {
    case Types::LevelUp: {
        const int level = bus.Request<int>(CoreEvents::Game::Request_CurrentGameLevel);
        const Values values{{"af_level", std::to_string(level)}};
        _sdk->SendEvent("af_level_achieved", values);
        // The extra event is sent only for levels in the configured list, with the level appended
        // to the prefix. With levels 5 and 10 listed, level 10 sends the general event and the
        // prefixed one, level 7 only the general one.
        if (!IsBlank(settings.AppsFlyerDerivavLvlReachedEventPrefix) &&
            Contains(settings.AppsFlyerDerivavLvlReachedLevelsToSend, level)) {
            _sdk->SendEvent(settings.AppsFlyerDerivavLvlReachedEventPrefix + std::to_string(level), values);
        }
        break;
    }
    case Types::RewardedAdReceivedReward: {
        const auto record = bus.Request<std::shared_ptr<LocalSession::PersistentUserDataDTO>>(
            CoreEvents::PersistentUserData::Request_GetPUDObject);
        if (!record) {
            throw Platform::NullReferenceException("The saved user record is missing.");
        }
        const auto& total = settings.AppsFlyerRewardedAdsWatchedEventPrefix;
        // The count must equal a listed value, not merely reach it: with 5 and 10 listed, a TRADW
        // of 5 sends an event and 6 sends none.
        if (!IsBlank(total) &&
            Contains(settings.AppsFlyerRewardedAdsWatchedEventCountsToSend, record->TRADW)) {
            Utils::CustomLogger::LogWarning(this, "AF RewardedAdReceivedReward " + total);
            _sdk->SendEvent(total + std::to_string(record->TRADW), {});
        }
        const auto& firstDay = settings.AppsFlyerD0RewardedAdsWatchedEventPrefix;
        // Checked independently of the total above, against its own prefix, list and counter, so
        // one reward can send both events, one or neither.
        if (record->IsDayX(0) && !IsBlank(firstDay) &&
            Contains(settings.AppsFlyerD0RewardedAdsWatchedEventCountsToSend, record->D0RADW)) {
            Utils::CustomLogger::LogWarning(this, "AF RewardedAdReceivedReward " + firstDay);
            _sdk->SendEvent(firstDay + std::to_string(record->D0RADW), {});
        }
        break;
    }
    case Types::RewardedAdRevenuePaid: {
        // These four are read before either setting is checked, so a null value in one of them
        // stops both reports below.
        const std::string revenue = Property(properties, "revenue");
        const std::string network = Property(properties, "networkName");
        const std::string placement = Property(properties, "placement");
        const std::string adType = Property(properties, "adPlacementType");
        // The two settings are independent; with both on, the same payment is reported as a custom
        // event and again through LogAdRevenue.
        if (_adSettings->AppsFlyerLogCustomAdRevenue) {
            _sdk->SendEvent(AFInAppEventsCustom::AD_REVENUE,
                            {{"af_revenue", revenue},
                             {"af_currency", "USD"},
                             {AFInAppEventsCustom::NETWORK_NAME, network},
                             {AFInAppEventsCustom::PLACEMENT, placement},
                             {AFInAppEventsCustom::af_adrev_ad_type, adType}});
        }
        if (_adSettings->AppsFlyerExplicitlyLogAdRevenue) {
            const std::string adUnit = Property(properties, "adUnitId");
            // The custom event above carries the revenue as text, but this call needs a number. If
            // the text does not parse, the exception comes after the custom event has gone out, so
            // only this report is lost.
            _sdk->LogAdRevenue(network, MediationNetworkAppLovinMax, "USD", ParseRevenue(revenue),
                               {{"ad_unit", adUnit}, {"ad_type", adType}, {"placement", placement}});
            Utils::CustomLogger::Log(this, "AF ad revenue logged: " + revenue);
        }
        break;
    }
    case Types::AdViewed:
    case Types::AdClicked:
        _sdk->SendEvent(type == Types::AdViewed ? "af_ad_view" : "af_ad_click",
                        {{AFInAppEventsCustom::PLACEMENT, Property(properties, "placement")},
                         {AFInAppEventsCustom::af_adrev_ad_type, Property(properties, "adPlacementType")}});
        break;
    case Types::Purchase:
        // The amount is passed on as the text of the property, without the number check that ad
        // revenue gets.
        _sdk->SendEvent("af_purchase", {{"af_revenue", Property(properties, "Amount")},
                                        {"af_currency", Property(properties, "Currency")},
                                        {"af_content_id", Property(properties, "Product_ID")},
                                        {"af_order_id", Property(properties, "OrderID")}});
        break;
    case Types::None:
        break;
    }
}

void AppsFlyerService::OnConversionData(const std::map<std::string, Platform::Value>& data) {
    if (_onConversionData) {
        _onConversionData(data);
    }
}

// Reads status, deepLink and isDeferred, each of which may be absent. A missing or unknown status
// counts as ERROR; the comparison is case-sensitive, so "found" is an ERROR too.
AppsFlyerService::DeepLinkResult AppsFlyerService::ParseDeepLinkResult(const std::string& text) {
    const auto map = Platform::AttributionSdk::ParseCallbackText(text);
    DeepLinkResult result;
    const auto status = map.find("status");
    std::string statusText;
    if (status != map.end()) {
        status->second.TryGet(statusText);
    }
    result.Status = statusText == "FOUND"       ? DeepLinkStatus::FOUND
                    : statusText == "NOT_FOUND" ? DeepLinkStatus::NOT_FOUND
                                                : DeepLinkStatus::ERROR;
    if (const auto link = map.find("deepLink"); link != map.end()) {
        // A deepLink that is not a JSON object is skipped and leaves the parameters empty, without
        // changing the status.
        if (const auto* object = link->second.Peek<Platform::JsonValue>(); object && object->IsObject()) {
            for (const auto& member : object->Members()) {
                const auto& value = member.value;
                // A null member keeps its key with no value, so a receiver can tell it from a key
                // that was not sent.
                if (value.IsNull()) {
                    result.DeepLink.insert_or_assign(member.name, std::nullopt);
                } else {
                    // Strings are stored without quotes and other values as their JSON text: "abc"
                    // becomes abc, 5 becomes "5" and a nested object becomes its serialised form.
                    result.DeepLink.insert_or_assign(member.name,
                                                     value.IsString() ? value.AsString() : value.Dump());
                }
            }
        }
    }
    if (const auto deferred = map.find("isDeferred"); deferred != map.end()) {
        deferred->second.TryGet(result.IsDeferred);
    }
    return result;
}

NativeDeepLinkParameters AppsFlyerService::DeepLinkParameters(const DeepLinkResult& result) {
    return NativeDeepLinkParameters(result.DeepLink.begin(), result.DeepLink.end());
}

// Only a FOUND result reaches the callback. NOT_FOUND is an ordinary answer and ends silently,
// while ERROR is logged.
void AppsFlyerService::OnDeepLink(const DeepLinkResult& result) {
    switch (result.Status) {
    case DeepLinkStatus::NOT_FOUND:
        return;
    case DeepLinkStatus::ERROR:
        Utils::CustomLogger::LogError(this, "OnDeepLink - Deep link error");
        return;
    case DeepLinkStatus::FOUND:
        break;
    }
    if (_onDeepLink) {
        _onDeepLink(DeepLinkParameters(result));
    }
}

// [SECTION] The callback object
// ------------------------------------------------------------------------------

void AppsFlyerService::AppsFlyerComponentObject::onConversionDataSuccess(const std::string& text) {
    // The component methods use _service without a null check. They rely on the wrapper built in
    // the constructor, which stops calling them once Dispose has reset the token. The log notes
    // only that data came, not its content.
    _service->_sdk->Log("didReceiveConversionData", text.empty() ? "" : "received");
    try {
        // The receiver's callback runs inside this try as well, so an exception it throws is
        // logged here and does not reach the SDK.
        _service->OnConversionData(Platform::AttributionSdk::ParseCallbackText(text));
    } catch (const std::exception& e) {
        Utils::CustomLogger::LogError(_service,
                                      "The conversion data did not parse: " + Platform::DescribeException(e));
    }
}

void AppsFlyerService::AppsFlyerComponentObject::onConversionDataFail(const std::string& /*text*/) {
    _service->_sdk->Log("didReceiveConversionDataWithError", "");
}

void AppsFlyerService::AppsFlyerComponentObject::onAppOpenAttribution(const std::string& /*text*/) {
    _service->_sdk->Log("onAppOpenAttribution", "");
}

void AppsFlyerService::AppsFlyerComponentObject::onAppOpenAttributionFailure(const std::string& /*text*/) {
    _service->_sdk->Log("onAppOpenAttributionFailure", "");
}

// Logs the status code of an SDK response under the given tag; a statusCode of 200 gives " status
// code 200". The code stays 0 when it is absent, cannot be read as a number or the text does not
// parse. In the last case two entries are written, the parse error first and then the tag with 0.
void AppsFlyerService::AppsFlyerComponentObject::ResponseReceived(const char* tag, const std::string& text) {
    int status = 0;
    try {
        const auto map = Platform::AttributionSdk::ParseCallbackText(text);
        if (const auto code = map.find("statusCode"); code != map.end()) {
            long long number = 0;
            if (code->second.TryGet(number)) {
                status = static_cast<int>(number);
            }
        }
    } catch (const std::exception& e) {
        _service->_sdk->Log("parseRequestCallback",
                            fmt::format("{0} Exception caught.", Platform::DescribeException(e)));
        status = 0;
    }
    _service->_sdk->Log(tag, " status code " + std::to_string(status));
}

void AppsFlyerService::AppsFlyerComponentObject::inAppResponseReceived(const std::string& text) {
    ResponseReceived("AppsFlyerOnInAppResponse", text);
}

void AppsFlyerService::AppsFlyerComponentObject::requestResponseReceived(const std::string& text) {
    ResponseReceived("AppsFlyerOnRequestResponse", text);
}

void AppsFlyerService::AppsFlyerComponentObject::onDeepLinking(const std::string& text) {
    // Empty text is reported as its own error and never parsed, so no status entry is logged for
    // it.
    if (text.empty()) {
        Utils::CustomLogger::LogError(_service, "AF onDeepLinking empty response string");
        return;
    }
    try {
        const auto result = ParseDeepLinkResult(text);
        const char* status = result.Status == DeepLinkStatus::FOUND       ? "FOUND"
                             : result.Status == DeepLinkStatus::NOT_FOUND ? "NOT_FOUND"
                                                                          : "ERROR";
        // The status is logged before the result is handed on, so the entry exists even if the
        // deep-link receiver throws.
        _service->_sdk->Log("AppsFlyerOnDeepLinkingResponse", std::string(" status code ") + status);
        _service->OnDeepLink(result);
    } catch (const std::exception& e) {
        Utils::CustomLogger::LogError(_service, "The deep-link result did not parse: " +
                                                    Platform::DescribeException(e));
    }
}

} // namespace VIDazedize::Managers::Analytics
