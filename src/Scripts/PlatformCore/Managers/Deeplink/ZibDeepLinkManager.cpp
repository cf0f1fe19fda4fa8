/*
 * Turns two deep links into bus events: the theme test link into a starting-theme trigger, and the
 * push-notification link into a CRM item that the CRM side shows as a popup. InitializeActions
 * ties each link name to its handler, and the handler receives the parsed link as a shared
 * DeepLinkDTO. The push handler checks action, grant, currency and amount in that order, fills an
 * AdjustmentCRMPopDTO, and has AmendmentCrmJson turn it into the injected text. A failed check
 * ends the handler before anything is triggered. Nothing is kept between links.
 */
#include "Scripts/PlatformCore/Managers/Deeplink/ZibDeepLinkManager.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Currency/CurrencyName.h"
#include "Core/Managers/EventManager/Bus.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Settings/DebugSettingsBase.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Core/TalvirUtils/GeneralUtils.h"
#include "Platform/Json/JsonRuntimeTypes.h"
#include "Platform/Json/JsonValue.h"
#include "Platform/Runtime/Guid.h"
#include "Platform/UI/RichText.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>

namespace ZiBPlatform::Managers {

using Platform::JsonValue;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::Currencies::CurrencyType;
using VIDazedize::Managers::DeepLink::DeepLinkActions;
using VIDazedize::Managers::DeepLink::DeepLinkDTO;
using VIDazedize::Managers::DeepLink::DeepLinkParameter;
using VIDazedize::Utils::CustomLogger;
using VIDazedize::Utils::Extensions;
using VIDazedize::Utils::GeneralUtils;
using ZiBPlatform::Events::ZiBPlatformEvents;

namespace {

using VIDazedize::Managers::Bus;

// By name ignoring case, or by any 32-bit number. Two fallbacks tell a text that names nothing from one
// that names the fallback.
std::optional<CurrencyType> ParseCurrencyType(std::string_view text) {
    // An unknown word comes back as the smallest int from one call and the largest from the other,
    // so the two differ and the result is empty. The text of the smallest int itself gives that
    // number both times and is accepted. A number passes whether or not an enumerator has it.
    const auto low = GeneralUtils::ToEnum(text, static_cast<CurrencyType>(std::numeric_limits<int>::min()));
    const auto high = GeneralUtils::ToEnum(text, static_cast<CurrencyType>(std::numeric_limits<int>::max()));
    if (low != high) {
        return std::nullopt;
    }
    return low;
}

// The length is counted in bytes: 128 pass, 129 do not. The explicit ASCII ranges keep the answer
// independent of the locale and turn down each byte of a multi-byte character.
bool IsGrantId(std::string_view text) {
    if (text.empty() || text.size() > ZibDeepLinkManager::MaxGrantIdLength) {
        return false;
    }
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
               c == '_' || c == '~' || c == '-';
    });
}

// The parameter's value, or the default when it is missing or written without "=".
// The link's texts are shown as plain text: a tag in them may not restyle the popup.
std::string TextOrDefault(const DeepLinkDTO& dto, std::string_view name, std::string_view fallback) {
    // A value that is present but empty is kept as an empty text, so a link can blank a title; the
    // fallback covers just the absent cases. The fallback is returned as written, without tag
    // stripping.
    const DeepLinkParameter* parameter = dto.Find(name);
    return parameter && parameter->Value ? Platform::UI::RichText::StripTags(*parameter->Value)
                                         : std::string(fallback);
}

// The id key is "ElementID" here but "ElementId" in GameObjectData, so merging the two helpers
// would change the JSON.
JsonValue ElementData(std::string_view id, std::string content) {
    JsonValue element = JsonValue::MakeObject();
    element.Append("ElementID", id);
    element.Append("ContentData", std::move(content));
    return element;
}

JsonValue GameObjectData(std::string_view id, bool active) {
    JsonValue element = JsonValue::MakeObject();
    element.Append("ElementId", id);
    element.Append("Active", active);
    return element;
}

} // namespace

// The base class registers its own actions first. The lambdas capture this, so the registered
// actions must not run after the manager is gone.
void ZibDeepLinkManager::InitializeActions() {
    DeepLinkManager::InitializeActions();
    AddDeepLinkAction(DeepLinkActions::TestStartingTheme, "TestStartingTheme",
                      [this](const Platform::ArgsPtr& args) { OnTestStartingTheme(args); });
    AddDeepLinkAction(DeepLinkActions::OneSignalDeepLink, "osdl",
                      [this](const Platform::ArgsPtr& args) { OnOneSignalDeepLink(args); });
}

void ZibDeepLinkManager::OnInitializeComplete() {
    DeepLinkManager::OnInitializeComplete();
}

void ZibDeepLinkManager::OnTestStartingTheme(const Platform::ArgsPtr& args) {
    const auto dto = Extensions::GetNextArgAndDispose<std::shared_ptr<DeepLinkDTO>>(args);
    const auto debug = Bus().Request<std::shared_ptr<VIDazedize::Settings::DebugSettingsBase>>(
        CoreEvents::VIDazedizeAppSettings::Request_GetDebugSettings);
    // Missing debug settings count as the switch being off.
    if (!debug || !debug->AllowStartingThemeTestLinks) {
        CustomLogger::LogWarning(this, "TestStartingTheme links are off.");
        return;
    }
    // The theme link works during a user's first session alone; later it is dropped without a log
    // line.
    if (!dto || !Bus().Request<bool>(CoreEvents::Authentication::Request_GetIsFirstSession)) {
        return;
    }
    const DeepLinkParameter* theme = dto->Find(ThemeDeeplinkKey);
    if (!theme || !theme->Value || theme->Value->empty()) {
        return;
    }
    // The save is triggered before the theme is announced, so listeners to the theme run after the
    // save request.
    Bus().Trigger(CoreEvents::PersistentUserData::Trigger_SavePUDObject);
    Bus().Trigger(ZiBPlatformEvents::Deeplink::Trigger_StartingThemeRecieved, *theme->Value);
}

void ZibDeepLinkManager::OnOneSignalDeepLink(const Platform::ArgsPtr& args) {
    CustomLogger::LogWarning(this, "On Deep link OneSignalDeepLink.");
    const auto dto = Extensions::GetNextArgAndDispose<std::shared_ptr<DeepLinkDTO>>(args);
    if (!dto) {
        return;
    }
    // Logged ahead of the checks, so a link that is turned down below still leaves its parameter
    // names in the log.
    CustomLogger::LogWarning(this, ParamsLine(*dto));
    const DeepLinkParameter* action = dto->Find(ActionKey);
    const DeepLinkParameter* amount = dto->Find(AmountKey);
    const DeepLinkParameter* currency = dto->Find(CurrencyTypeKey);
    // No error is logged here; the line above already shows which of the three names is absent.
    if (!action || !amount || !currency) {
        return;
    }
    // An action without a value becomes an empty name, which is not in the allowed list and ends
    // as "No Action".
    const std::string actionName = action->Value.value_or(std::string());
    if (std::find(OSDeeplinkAllowedActions.begin(), OSDeeplinkAllowedActions.end(), actionName) ==
        OSDeeplinkAllowedActions.end()) {
        CustomLogger::LogError(this, "On Deep link OneSignalDeepLink. No Action");
        return;
    }
    // The grant is required before currency and amount are even parsed, since the item's claim
    // depends on it.
    const DeepLinkParameter* grant = dto->Find(GrantIdKey);
    if (!grant || !grant->Value || !IsGrantId(*grant->Value)) {
        CustomLogger::LogError(this, "On Deep link OneSignalDeepLink. No Grant");
        return;
    }
    const auto currencyType = ParseCurrencyType(currency->Value.value_or(std::string()));
    if (!currencyType) {
        CustomLogger::LogError(this, "On Deep link OneSignalDeepLink. No Currency");
        return;
    }
    Platform::Decimal parsedAmount;
    if (!amount->Value || !Platform::Decimal::TryParse(*amount->Value, parsedAmount)) {
        CustomLogger::LogError(this, "On Deep link OneSignalDeepLink. No Amount");
        return;
    }

    AdjustmentCRMPopDTO request;
    request.Action = actionName;
    request.CurrencyType = *currencyType;
    request.Amount = parsedAmount;
    // The link may not point the popup at other content or another template.
    const auto fixedText = [&](std::string_view name, std::string_view only) {
        // A differing value is logged by name and replaced, and the link goes on. With
        // contentID=Other the log says "Ignored contentID" and the request still gets
        // DefaultContentID.
        const DeepLinkParameter* parameter = dto->Find(name);
        if (parameter && parameter->Value && *parameter->Value != only) {
            CustomLogger::LogError(this, "On Deep link OneSignalDeepLink. Ignored " + std::string(name));
        }
        return std::string(only);
    };
    request.ContentID = fixedText(ContentIDKey, DefaultContentID);
    request.PrefabAddress = fixedText(PrefabAddressKey, DefaultPrefabAddress);
    request.Title = TextOrDefault(*dto, TitleKey, DefaultTitle);
    request.Message = TextOrDefault(*dto, MessageKey, DefaultMessage);
    request.ButtonText = TextOrDefault(*dto, ButtonTextKey, DefaultButtonText);

    // The clock is read here and passed in, so the item's dates depend on the argument alone.
    Bus().Trigger(CoreEvents::CRM::Trigger_InjectNewCrmData,
                  AmendmentCrmJson(request, *grant->Value, Platform::DateTime::UtcNow()));
}

std::string ZibDeepLinkManager::ParamsLine(const DeepLinkDTO& dto) {
    // Names only: a value may be a grant.
    std::string names;
    // The list may be null, which leaves the line ending after "Params: ". For the names action
    // and amount it ends "Params: action, amount".
    if (dto.parameters) {
        for (const auto& parameter : *dto.parameters) {
            names += names.empty() ? parameter.Name : ", " + parameter.Name;
        }
    }
    return "On Deep link OneSignalDeepLink. Params: " + names;
}

std::string ZibDeepLinkManager::AmendmentCrmJson(const AdjustmentCRMPopDTO& request,
                                                 const std::string& grantId, Platform::DateTime now) {
    // Converted once so that the popup and the button carry the same digits: an amount of 5
    // appears as "5" in Value, "x5" in ImageHeading and after the comma in EventArgs.
    const std::string amount = request.Amount.ToString();
    const int currencyNumber = static_cast<int>(request.CurrencyType);

    JsonValue texts = JsonValue::MakeArray();
    texts.Add(ElementData("Title", request.Title));
    texts.Add(ElementData("Body", request.Message));
    texts.Add(ElementData("Value", amount));
    texts.Add(ElementData("Currency", CurrencyName(request.CurrencyType)));
    texts.Add(ElementData("ImageHeading", "x" + amount));
    texts.Add(ElementData("ImageHeadingAlt", ""));
    texts.Add(ElementData("CTAText", request.ButtonText));

    JsonValue images = JsonValue::MakeArray();
    // Any currency other than TicketsMajor gets the minor picture.
    images.Add(ElementData("BodyImage", request.CurrencyType == CurrencyType::TicketsMajor
                                            ? "TicketStackMajorLarge"
                                            : "TicketStackMinorLarge"));

    JsonValue button = JsonValue::MakeObject();
    button.Append("Name", "CTAButton");
    // The button raises the event named by the link's action, so OSDeeplinkAllowedActions also
    // limits which events a link can put on it.
    button.Append("EventId", request.Action);
    // Currency number first, then amount, split by a comma; whatever handles the event has to read
    // them in this order.
    button.Append("EventArgs", std::to_string(currencyNumber) + "," + amount);
    button.Append("Close", false);
    JsonValue buttons = JsonValue::MakeArray();
    buttons.Add(std::move(button));

    JsonValue gameObjects = JsonValue::MakeArray();
    gameObjects.Add(GameObjectData("LevelContainer", false));
    gameObjects.Add(GameObjectData("PrizeContainer", true));

    // The JSON is built from the inside out. Each finished part is moved into its parent, so it
    // must be complete before that and not be used afterwards.
    JsonValue announcement = JsonValue::MakeObject();
    announcement.Append("EntityId", request.Action);
    announcement.Append("Texts", std::move(texts));
    announcement.Append("Buttons", std::move(buttons));
    announcement.Append("GameObjects", std::move(gameObjects));
    announcement.Append("Images", std::move(images));

    JsonValue content = JsonValue::MakeObject();
    content.Append("Title", "BEAmendmentCRM");
    content.Append("ContentID", request.ContentID);
    content.Append("PrefabAddress", request.PrefabAddress);
    content.Append("AnnouncementCrmContent", std::move(announcement));

    JsonValue actionFilters = JsonValue::MakeArray();
    actionFilters.Add("lobbyFocusGain");

    JsonValue item = JsonValue::MakeObject();
    // The Id is new on each call, so opening the same link twice gives two items with different
    // Ids but one shared BroadcastId.
    item.Append("Id", Platform::Guid::NewGuid().ToString());
    // The grant makes the claim the backend's: it accepts each grant once.
    item.Append("BroadcastId", grantId);
    item.Append("Content", std::move(content));
    item.Append("UserFilters", JsonValue::MakeArray());
    item.Append("CRMAlternateStates", JsonValue::MakeArray());
    item.Append("ActionFilters", std::move(actionFilters));
    item.Append("Type", 2);
    item.Append("DisplayCount", 1);
    item.Append("GlobalDisplayCount", 0);
    item.Append("DisplayFrequency", 1);
    item.Append("Priority", 50);
    // The window runs 25 minutes around now: at 12:00 it is 11:50 to 12:15. Starting in the past
    // makes the item current at once, even against a clock up to ten minutes behind.
    item.Append("StartDate", Platform::JsonAdapter<Platform::DateTime>::Write(now.AddMinutes(-10)));
    item.Append("EndDate", Platform::JsonAdapter<Platform::DateTime>::Write(now.AddMinutes(15)));
    item.Append("Active", true);
    // Not local: a local item's claim skips the backend.
    item.Append("IsLocal", false);

    JsonValue array = JsonValue::MakeArray();
    array.Add(std::move(item));
    return array.Dump();
}

} // namespace ZiBPlatform::Managers
