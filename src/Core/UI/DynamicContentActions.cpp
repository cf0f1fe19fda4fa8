/*
 * Keeps a list of actions that can be asked for by name and decides whether the text sent along is
 * acceptable for each. Find turns a name into its entry, and CheckArguments uses the kind of
 * argument in that entry to pick a check. Text that passes becomes the argument object for the
 * event, converted to an enum value where the entry asks for one. An unknown name gives null and a
 * rejected text gives nullopt, so a caller must test both results.
 */
#include "Core/UI/DynamicContentActions.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Currency/CurrencyType.h"
#include "Core/Managers/DailyMission/DailyMissionDtos.h"
#include "Platform/Json/JsonValue.h"
#include "Platform/Runtime/Text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <exception>
#include <string>
#include <utility>

namespace VIDazedize::UI {

using Events::CoreEvents;
using VIDazedize::Managers::Currencies::CurrencyType;

namespace {

struct CurrencyName {
    const char* name;
    CurrencyType type;
};

// The currencies with a balance a player can be shown; None and real money name none.
constexpr CurrencyName CurrencyNames[] = {
    {"PlayMoneyDiamonds", CurrencyType::PlayMoneyDiamonds},
    {"PlayMoneyCoins", CurrencyType::PlayMoneyCoins},
    {"TicketsMajor", CurrencyType::TicketsMajor},
    {"TicketsMinor", CurrencyType::TicketsMinor},
    {"PachinkoBallsSilver", CurrencyType::PachinkoBallsSilver},
    {"PachinkoBallsGold", CurrencyType::PachinkoBallsGold},
};

// Accepts a name in any letter case or the enum's number, and in both forms only for currencies in
// the table. The whole text must be digits, with an optional minus, to count as a number: "12abc"
// stops before the end, is compared as a name and matches nothing. A number too large for int sets
// error and goes the same way.
std::optional<CurrencyType> ParseCurrency(const std::string& text) {
    int number = 0;
    const auto* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, number);
    const bool isNumber = !text.empty() && error == std::errc() && at == end;
    for (const auto& entry : CurrencyNames) {
        if (isNumber ? static_cast<int>(entry.type) == number
                     : Platform::Text::EqualsIgnoreCase(text, entry.name)) {
            return entry.type;
        }
    }
    return std::nullopt;
}

// Allows 1 to 128 characters, so "spring_sale-2" passes, while an empty text or one with a space,
// slash or quote fails.
bool IsSafeId(const std::string& text) {
    constexpr size_t MaxIdLength = 128;
    return !text.empty() && text.size() <= MaxIdLength && std::all_of(text.begin(), text.end(), [](char c) {
        // The cast is needed because isalnum has undefined behaviour for a negative char.
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.';
    });
}

// A known set type only: a number the client has no member for opens nothing.
std::optional<VIDazedize::DailyMission::DailyMissionSetType> ParseMissionSetType(const std::string& text) {
    using VIDazedize::DailyMission::DailyMissionSetType;
    DailyMissionSetType type = DailyMissionSetType::All;
    // Three refusals in turn: text that does not parse, the value All, and a value whose name is
    // just its own number. The last catches a number that parses but has no member, for which the
    // name function gives back the digits.
    if (!VIDazedize::DailyMission::TryParseDailyMissionSetType(text, true, type) ||
        type == DailyMissionSetType::All ||
        VIDazedize::DailyMission::DailyMissionSetTypeName(type) == std::to_string(static_cast<int>(type))) {
        return std::nullopt;
    }
    return type;
}

bool IsJsonObject(const std::string& text) {
    try {
        // Valid JSON of another kind, such as [1] or 5, is refused as well; a parse error counts
        // as a plain no.
        return Platform::JsonValue::Parse(text).IsObject();
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

DynamicContentActions::DynamicContentActions(std::vector<DynamicContentAction> actions)
    : _actions(std::move(actions)) {}

std::shared_ptr<const DynamicContentActions> DynamicContentActions::Default() {
    // Built on the first call and shared by later ones; initialization of a static local is
    // thread-safe. The first text of each row is the name Find matches, and the last value selects
    // the check in CheckArguments. A new row therefore needs the argument kind its event's
    // receiver expects.
    static const auto actions =
        std::make_shared<const DynamicContentActions>(std::vector<DynamicContentAction>{
            {std::string(CoreEvents::Payments::Trigger_OpenShopScreen.Text()),
             std::string(CoreEvents::Payments::Trigger_OpenShopScreen.Text()),
             DynamicContentArgument::CurrencyType},
            {std::string(CoreEvents::Payments::Trigger_OpenShopExchangeFromCRM.Text()),
             std::string(CoreEvents::Payments::Trigger_OpenShopExchangeFromCRM.Text()),
             DynamicContentArgument::None},
            {std::string(CoreEvents::WeeklyLeague::Trigger_WeeklyMedallionPressed.Text()),
             std::string(CoreEvents::WeeklyLeague::Trigger_WeeklyMedallionPressed.Text()),
             DynamicContentArgument::None},
            {std::string(CoreEvents::LiveopLeague::Trigger_MedallionPressed.Text()),
             std::string(CoreEvents::LiveopLeague::Trigger_MedallionPressed.Text()),
             DynamicContentArgument::JsonObject},
            {std::string(CoreEvents::CRM::Trigger_ShowCRMGenericPopup.Text()),
             std::string(CoreEvents::CRM::Trigger_ShowCRMGenericPopup.Text()),
             DynamicContentArgument::SafeId},
            {std::string(CoreEvents::CRM::Trigger_ShowLiveOpCRMPopupWithEntityID.Text()),
             std::string(CoreEvents::CRM::Trigger_ShowLiveOpCRMPopupWithEntityID.Text()),
             DynamicContentArgument::SafeId},
            {std::string(CoreEvents::Websocket::Messages::RefreshCRMContent.Text()),
             std::string(CoreEvents::Websocket::Messages::RefreshCRMContent.Text()),
             DynamicContentArgument::None},
            {std::string(CoreEvents::DailyMission::Trigger_OpenDailyMissionPopup.Text()),
             std::string(CoreEvents::DailyMission::Trigger_OpenDailyMissionPopup.Text()),
             DynamicContentArgument::MissionSetType},
        });
    return actions;
}

const DynamicContentAction* DynamicContentActions::Find(std::string_view name) const {
    // The match is exact, including letter case, and the first of two equal names wins. The
    // pointer refers to an element of _actions, so it must not outlive this object.
    auto found = std::find_if(_actions.begin(), _actions.end(),
                              [name](const DynamicContentAction& action) { return action.Name == name; });
    return found == _actions.end() ? nullptr : &*found;
}

std::optional<Platform::ArgsPtr> DynamicContentActions::CheckArguments(const DynamicContentAction& action,
                                                                       const std::string& eventArgs) {
    // The length is checked first, so an overlong text is refused before the JSON parser or
    // another check reads it.
    if (eventArgs.size() > MaxArgumentLength) {
        return std::nullopt;
    }
    switch (action.Argument) {
    case DynamicContentArgument::None:
        if (!eventArgs.empty()) {
            return std::nullopt;
        }
        // An event without an argument still receives one, the empty string; text sent to such an
        // action is refused, not ignored.
        return Platform::Args::Of(std::string());
    case DynamicContentArgument::JsonObject:
        if (!IsJsonObject(eventArgs)) {
            return std::nullopt;
        }
        // The original text is passed on, not the parsed value, so the receiver parses it again.
        return Platform::Args::Of(eventArgs);
    case DynamicContentArgument::SafeId:
        if (!IsSafeId(eventArgs)) {
            return std::nullopt;
        }
        return Platform::Args::Of(eventArgs);
    case DynamicContentArgument::CurrencyType:
        if (auto currency = ParseCurrency(eventArgs)) {
            // The receiver gets the enum value, whether the text held a name or a number.
            return Platform::Args::Of(*currency);
        }
        return std::nullopt;
    case DynamicContentArgument::MissionSetType:
        if (auto type = ParseMissionSetType(eventArgs)) {
            return Platform::Args::Of(*type);
        }
        return std::nullopt;
    }
    // Reached when the entry holds a value outside the cases above; it is refused like a bad
    // argument.
    return std::nullopt;
}

} // namespace VIDazedize::UI
