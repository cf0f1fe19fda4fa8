/*
 * Keeps one pending link in _deeplinkURL and takes it through parse, handler and clear. The launch
 * link, an opened link and a notification's URL each overwrite that string; HandleDeepLink parses
 * it through ParsePending, which stores the result in _deepLinkDTO, and calls the handler of the
 * matched action. The stored result outlives the cleared link, so data requests can still be
 * answered from it. The target URL event has its own parser and leaves the pending link alone. The
 * action table must be filled before a link is handled, since matching goes through it.
 */
#include "Core/Managers/Deeplink/DeepLinkManager.h"

#include "Core/Events/CoreAnalyticEvents.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Analytics/PropertyLog.h"
#include "Core/Managers/EventManager/Bus.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/ManagerErrorCodes.h"
#include "Core/Managers/Notification/Notification.h"
#include "Core/Settings/DebugSettingsBase.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Runtime/Text.h"
#include "Platform/Runtime/TextCase.h"
#include "Platform/Runtime/TypeNames.h"

#include <exception>
#include <fmt/format.h>
#include <optional>

namespace VIDazedize::Managers::DeepLink {

using Events::CoreAnalyticEvents;
using Events::CoreEvents;
using Utils::CustomLogger;
using Utils::Extensions;

namespace {

using VIDazedize::Managers::Bus;

using Platform::Text::ToLowerAscii;

bool ContainsIgnoreCase(std::string_view text, std::string_view part) {
    return ToLowerAscii(text).find(ToLowerAscii(part)) != std::string::npos;
}

// C0 controls, DEL, and the C1 controls as UTF-8 writes them (0xC2 0x80 to 0xC2 0x9F).
bool HasControlCharacter(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Read as unsigned because plain char may be signed: 0xC2 would then be negative and count
        // as below 0x20.
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte == 0x7F) {
            return true;
        }
        // 0xC2 is judged together with the byte after it, so 0xC2 0xA9 passes while 0xC2 0x85 is
        // caught.
        if (byte == 0xC2 && i + 1 < text.size()) {
            const auto next = static_cast<unsigned char>(text[i + 1]);
            if (next >= 0x80 && next <= 0x9F) {
                return true;
            }
        }
    }
    return false;
}

// Why the link limits refuse the text, or empty.
std::string LimitRefusal(std::string_view text) {
    if (text.size() > DeepLinkManager::MaxLinkLength) {
        return fmt::format("longer than {0} characters", DeepLinkManager::MaxLinkLength);
    }
    if (HasControlCharacter(text)) {
        return "it holds a control character";
    }
    return {};
}

std::string TooManyParameters() {
    return fmt::format("more than {0} parameters", DeepLinkManager::MaxParameters);
}

// Calls fn(item) for each piece of the text between separators, the empty ones too.
template <class Fn>
void ForEachItem(std::string_view text, char separator, Fn fn) {
    // fn returns false to stop early. "a,,b" gives "a", "" and "b"; an empty text still gives one
    // empty piece, so a caller that wants none has to test for it first.
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        if (!fn(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start))) {
            return;
        }
        if (end == std::string_view::npos) {
            return;
        }
        start = end + 1;
    }
}

void Breadcrumb(std::string text) {
    Bus().Trigger(CoreEvents::Crash::Trigger_SendLogMessage, std::move(text));
}

} // namespace

int DeepLinkManager::ErrorCode() const {
    return ManagerErrorCodes::DeepLink;
}

bool DeepLinkManager::Dispose() {
    // A restart makes a new manager: the old one must not hear the next link too.
    _linkSubscription.Remove();
    return BaseManager::Dispose();
}

void DeepLinkManager::Initialize() {
    try {
        auto links = Platform::DeepLinks::Current();
        // A restart makes a new manager in the same process: the launch link is the first manager's alone,
        // or a grant or theme link would run again at every restart.
        static std::weak_ptr<Platform::DeepLinks> launchLinkTakenFrom;
        // The weak pointer remembers which DeepLinks object has given up its launch link without
        // keeping that object alive. A different object compares unequal, and its launch link is
        // read.
        if (launchLinkTakenFrom.lock() != links) {
            _deeplinkURL = links->LaunchLink();
            launchLinkTakenFrom = links;
        }
        InitializeEvents();
        InitializeActions();
        // Subscribed after the actions are in place, because an arriving link is matched against
        // them at once. The weak pointer keeps the subscription from owning the manager; once the
        // manager is destroyed, the callback does nothing.
        _linkSubscription = links->Subscribe([weak = weak_from_this()](const std::string& link) {
            if (auto self = std::static_pointer_cast<DeepLinkManager>(weak.lock())) {
                self->OnDeepLinkActivated(link);
            }
        });
        OnInitializeComplete();
    } catch (...) {
        OnInitializeException("DeepLinkManager", std::current_exception());
    }
}

void DeepLinkManager::RegisterEvents() {
    using Self = DeepLinkManager;
    const auto listener = [this](EventKey key, void (Self::*method)(const Platform::ArgsPtr&)) {
        return ListenerEventDTO(std::string(key.Text()), EventListener::Bind(this, method));
    };
    const auto handler = [this](EventKey key, Platform::Value (Self::*method)(const Platform::ArgsPtr&)) {
        return EventDTO(std::string(key.Text()), RequestHandler::Bind(this, method));
    };
    RegisterEventDTOs(
        {
            listener(CoreEvents::DeepLink::Trigger_FBTargetURL, &Self::OnFBTargetURL),
            listener(CoreEvents::PlatformStartManager::Trigger_AgreementsCompleted,
                     &Self::OnUserAppStartupCompleted),
            listener(CoreEvents::Notification::Trigger_OnNotificationOpened, &Self::OnNotificationOpened),
        },
        {
            handler(CoreEvents::DeepLink::Request_GetDeepLink, &Self::RequestGetDeepLink),
            handler(CoreEvents::DeepLink::Request_GetDeepLinkDataForKey, &Self::RequestGetDeepLinkDataForKey),
        });
}

void DeepLinkManager::InitializeActions() {
    AddDeepLinkAction(DeepLinkActions::AppsFlyer, "af",
                      [this](const Platform::ArgsPtr& args) { OnAppsFlyerDeepLink(args); });
}

void DeepLinkManager::AddDeepLinkAction(DeepLinkActions action, std::string matchText,
                                        DeepLinkAction handler) {
    // Adding an action a second time replaces its match text and handler but keeps its place in
    // _deepLinkActions, and with it its priority in matching.
    _deepLinkMatches[action] = std::move(matchText);
    for (auto& entry : _deepLinkActions) {
        if (entry.first == action) {
            entry.second = std::move(handler);
            return;
        }
    }
    _deepLinkActions.emplace_back(action, std::move(handler));
}

DeepLinkManager::MatchTable DeepLinkManager::OrderedMatches() const {
    MatchTable table;
    table.reserve(_deepLinkActions.size());
    // Walks the vector and not the map: the map is sorted by enum value, while the vector holds
    // the order of registration, which decides the action that wins.
    for (const auto& entry : _deepLinkActions) {
        const auto match = _deepLinkMatches.find(entry.first);
        if (match != _deepLinkMatches.end()) {
            table.emplace_back(entry.first, match->second);
        }
    }
    return table;
}

// [SECTION] Parsing ------------------------------------------------------------------------------------

DeepLinkManager::ParseResult DeepLinkManager::ParseDeepLink(std::string_view link, const MatchTable& table) {
    ParseResult result;
    // ASCII lowering keeps the byte count, so a position found in the lowered copy also fits the
    // original, from which the parameters are cut with their case intact.
    const std::string lowered = ToLowerAscii(link);
    std::string_view actionName;
    std::string_view rest;
    for (const auto& [action, matchText] : table) {
        const std::string marker = "://" + ToLowerAscii(matchText) + "?";
        const std::size_t at = lowered.rfind(marker);
        if (at != std::string::npos) {
            actionName = DeepLinkActionName(action);
            rest = link.substr(at + marker.size());
            break;
        }
    }
    const auto refuse = [&result, actionName](std::string why) {
        result.outcome = ParseResult::Outcome::Refused;
        result.dto = std::make_shared<DeepLinkDTO>();
        result.refusal = actionName.empty() ? std::move(why) : fmt::format("{0}: {1}", actionName, why);
        return result;
    };
    // Tested after the match so that the refusal can name the action, and before the no-action
    // return so that an overlong link is refused, not left pending.
    if (auto why = LimitRefusal(link); !why.empty()) {
        return refuse(std::move(why));
    }
    if (actionName.empty()) {
        return result;
    }
    DeepLinkParameters parameters;
    std::string problem;
    if (!rest.empty()) {
        ForEachItem(rest, '&', [&](std::string_view item) {
            // Tested before the item is read: 32 parameters pass, and a 33rd item refuses the
            // whole link.
            if (parameters.size() == MaxParameters) {
                problem = TooManyParameters();
                return false;
            }
            DeepLinkParameter parameter;
            const std::size_t equals = item.find('=');
            if (equals == std::string_view::npos) {
                parameter.Name = std::string(item);
            } else {
                parameter.Name = std::string(item.substr(0, equals));
                // "x=1=2" gives the Value "1", and "x=" gives an empty Value, which is distinct
                // from the absent one of a bare "x".
                const std::string_view after = item.substr(equals + 1);
                parameter.Value = std::string(after.substr(0, after.find('=')));
            }
            for (const auto& known : parameters) {
                if (known.Name == parameter.Name) {
                    problem = fmt::format("the parameter {0} is given twice", parameter.Name);
                    return false;
                }
            }
            parameters.push_back(std::move(parameter));
            return true;
        });
    }
    if (!problem.empty()) {
        return refuse(std::move(problem));
    }
    result.outcome = ParseResult::Outcome::Parsed;
    result.dto->id = std::string(actionName);
    result.dto->parameters = std::move(parameters);
    return result;
}

std::map<std::string, std::string> DeepLinkManager::ParseTargetURLParameters(std::string_view targetUrl) {
    if (auto why = LimitRefusal(targetUrl); !why.empty()) {
        throw DeepLinkFormatException(why);
    }
    const std::size_t question = targetUrl.rfind('?');
    const std::string_view query =
        question == std::string_view::npos ? targetUrl : targetUrl.substr(question + 1);
    std::map<std::string, std::string> parameters;
    std::size_t items = 0;
    std::string problem;
    ForEachItem(query, ',', [&](std::string_view item) {
        // Counts the items skipped below too, so the cap bounds the work and not just the size of
        // the map.
        if (++items > MaxParameters) {
            problem = TooManyParameters();
            return false;
        }
        const std::size_t equals = item.find('=');
        // An item without exactly one "=" is passed over, not refused: "a=1,b,c=2=3" yields only
        // a.
        if (equals == std::string_view::npos || item.find('=', equals + 1) != std::string_view::npos) {
            return true;
        }
        std::string name(item.substr(0, equals));
        if (!parameters.emplace(name, std::string(item.substr(equals + 1))).second) {
            problem = fmt::format("the name {0} is given twice", name);
            return false;
        }
        return true;
    });
    if (!problem.empty()) {
        throw DeepLinkFormatException(problem);
    }
    return parameters;
}

// [SECTION] Handling -----------------------------------------------------------------------------------

DeepLinkManager::ParseResult DeepLinkManager::ParsePending() {
    // The stored result is replaced even when the link is refused or names no action, so an
    // earlier link's data is no longer answered. The pending text stays; clearing it is left to
    // HandleDeepLink.
    auto result = ParseDeepLink(_deeplinkURL, OrderedMatches());
    _deepLinkDTO = result.dto;
    if (result.outcome == ParseResult::Outcome::Refused) {
        CustomLogger::LogError(this, fmt::format("Deep link refused ({0}): {1}", result.refusal,
                                                 Platform::DeepLinks::WithoutValues(_deeplinkURL, "&")));
    }
    return result;
}

void DeepLinkManager::HandleDeepLink() {
    if (_deeplinkURL.empty()) {
        OnInitializeComplete();
        return;
    }
    const auto result = ParsePending();
    if (result.outcome == ParseResult::Outcome::NoAction) {
        return;
    }
    if (result.outcome == ParseResult::Outcome::Parsed) {
        const std::string& id = result.dto->id;
        for (const auto& [action, handler] : _deepLinkActions) {
            // The DTO carries the action as its name, so handlers are looked up by name. An action
            // with an empty handler is passed over, and the link is then cleared without running
            // anything.
            if (DeepLinkActionName(action) != id || !handler) {
                continue;
            }
            try {
                handler(Platform::Args::Of(result.dto));
            } catch (const std::exception& e) {
                // The error's text may quote the link: only its kind is logged.
                CustomLogger::LogError(this, fmt::format("Deep link {0} action failed: {1}", id,
                                                         Platform::TypeNames::FullName(typeid(e))));
            }
            break;
        }
    }
    // Refused links and handlers that threw a std::exception get here too, so neither is tried
    // again. Clearing comes after the handler, which can therefore still request the link's text.
    _deeplinkURL.clear();
}

void DeepLinkManager::OnDeepLinkActivated(const std::string& link) {
    if (IsDisposed()) {
        return;
    }
    _deeplinkURL = link;
    HandleDeepLink();
}

void DeepLinkManager::OnUserAppStartupCompleted(const Platform::ArgsPtr& /*args*/) {
    HandleDeepLink();
}

void DeepLinkManager::OnNotificationOpened(const Platform::ArgsPtr& args) {
    const auto notification =
        Extensions::GetNextArgAndDispose<std::shared_ptr<Notification::Notification>>(args);
    // An empty launch URL must not overwrite a link that is still pending.
    if (!notification || notification->Payload.LaunchURL.empty()) {
        return;
    }
    const std::string& launchUrl = notification->Payload.LaunchURL;
    // A push-notification link runs when the operating system opens it, not when the push arrives.
    if (ContainsIgnoreCase(launchUrl, "osdl")) {
        return;
    }
    _deeplinkURL = launchUrl;
    HandleDeepLink();
}

void DeepLinkManager::OnAppsFlyerDeepLink(const Platform::ArgsPtr& args) {
    Breadcrumb("Deeplink Apps Flyer Recieved");
    const auto dto = Extensions::GetNextArgAndDispose<std::shared_ptr<DeepLinkDTO>>(args);
    if (!dto) {
        CustomLogger::LogError(this, "AppsFlyer DTO is null");
        return;
    }
    if (!dto->parameters) {
        CustomLogger::LogError(this, "AppsFlyer DTO parameters is null");
        return;
    }
    Analytics::PropertyLogList properties{{"Id", dto->id}};
    std::map<std::string, std::string> map;
    for (const auto& parameter : *dto->parameters) {
        // For "x=1&y" the analytics list holds y with an empty Value, while the map below holds it
        // as "", where a bare name and an empty value look the same.
        properties.push_back(
            {parameter.Name, parameter.Value ? Platform::Value(*parameter.Value) : Platform::Value()});
        map.emplace(parameter.Name, parameter.Value.value_or(std::string()));
    }
    Bus().Trigger(CoreEvents::Analytics::Trigger_AnalyticEvent,
                  std::string(CoreAnalyticEvents::DeepLink::DeepLinkAppsFlyer), std::move(properties));
    Bus().Trigger(CoreEvents::DeepLink::Trigger_OnAppsFlyer, std::move(map));
}

void DeepLinkManager::OnFBTargetURL(const Platform::ArgsPtr& args) {
    const auto targetUrl = Extensions::GetNextArgAndDispose<std::string>(args);
    Breadcrumb("Deeplink FB Recieved");
    try {
        auto parameters = ParseTargetURLParameters(targetUrl);
        const auto debug = Bus().Request<std::shared_ptr<Settings::DebugSettingsBase>>(
            CoreEvents::VIDazedizeAppSettings::Request_GetDebugSettings);
        const bool forward = debug ? debug->ForwardFBDeeplinkTargetURLToInternal : true;
        // Missing debug settings count as leave to forward. A URL without deep_link_sub1 is
        // dropped without a log line.
        if (!forward || !parameters.contains("deep_link_sub1")) {
            return;
        }
        // emplace does not overwrite, so a URL that already names deep_link_value ends in the
        // exception and sends no event. "deep_link_sub1=5" alone goes out with deep_link_value
        // "Theme" beside it.
        if (!parameters.emplace("deep_link_value", "Theme").second) {
            throw DeepLinkFormatException("the name deep_link_value is given already");
        }
        Bus().Trigger(CoreEvents::DeepLink::Trigger_OnAppsFlyer, std::move(parameters));
    } catch (const std::exception& e) {
        // This class's own messages hold names but no values and are logged in full; another
        // exception's text might quote the URL, so only its type is logged.
        const bool ours = dynamic_cast<const DeepLinkFormatException*>(&e) != nullptr;
        // The target URL's pairs are split at "," only: a "&" is part of a value and goes with it.
        CustomLogger::LogError(this, fmt::format("Cannot Parse target URL '{0}' - exception: {1}",
                                                 Platform::DeepLinks::WithoutValues(targetUrl, ","),
                                                 ours ? e.what() : Platform::TypeNames::FullName(typeid(e))));
    }
}

Platform::Value DeepLinkManager::RequestGetDeepLink(const Platform::ArgsPtr& /*args*/) {
    return Platform::Value(_deeplinkURL);
}

Platform::Value DeepLinkManager::RequestGetDeepLinkDataForKey(const Platform::ArgsPtr& args) {
    const auto value = Extensions::GetNextArgAndDispose<Platform::Value>(args);
    DeepLinkActions action{};
    // With an empty action table, parsing would match nothing, and the empty result stored by
    // ParsePending would keep later requests from parsing again.
    if (!value.TryGet(action) || _deepLinkActions.empty()) {
        return {};
    }
    // Lets a request that comes before the link is handled see its data. Parsing here runs no
    // handler and leaves the link pending.
    if (!_deepLinkDTO) {
        ParsePending();
    }
    if (!_deepLinkDTO || !_deepLinkDTO->parameters || _deepLinkDTO->id != DeepLinkActionName(action)) {
        return {};
    }
    return Platform::Value(*_deepLinkDTO->parameters);
}

} // namespace VIDazedize::Managers::DeepLink
