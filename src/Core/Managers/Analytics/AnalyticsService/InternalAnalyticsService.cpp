#include "Core/Managers/Analytics/AnalyticsService/InternalAnalyticsService.h"

#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Json/JsonRuntimeTypes.h"
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Json/JsonValue.h"
#include "Platform/Runtime/Text.h"

#include <utility>

namespace VIDazedize::Managers::Analytics {

namespace {

using Currencies::CurrencyType;

// A CurrencyType member by name, ignoring case; numbers are no names.
std::optional<CurrencyType> CurrencyByName(const std::string& text) {
    const auto* table = Platform::JsonDetail::EnumTable<CurrencyType>();
    for (const auto& entry : *table) {
        if (Platform::EqualsIgnoreCase(entry.name, text)) {
            return static_cast<CurrencyType>(entry.value);
        }
    }
    return std::nullopt;
}

Platform::JsonValue OptionalText(const std::optional<std::string>& text) {
    return text ? Platform::JsonValue(*text) : Platform::JsonValue();
}

// Written by hand rather than through the record's field table: the generic writer tracks a path of
// member names per field, which made this the costliest part of an event.
Platform::JsonValue UserDataJson(const AnalyticsUserData& user) {
    Platform::JsonValue json = Platform::JsonValue::MakeObject();
    json.Append("_id", user._id);
    json.Append("Device", user.Device);
    json.Append("Country", OptionalText(user.Country));
    json.Append("City", OptionalText(user.City));
    json.Append("AppVersion", user.AppVersion);
    json.Append("ConnectionType", user.ConnectionType);
    return json;
}

Platform::JsonValue BalanceJson(const Currencies::CurrencyBase& balance) {
    Platform::JsonValue json = Platform::JsonValue::MakeObject();
    json.Append("CurrencyType", static_cast<int>(balance.CurrencyType));
    json.Append("Balance", Platform::JsonAdapter<Platform::Decimal>::Write(balance.Balance()));
    return json;
}

} // namespace

Platform::JsonValue InternalAnalyticsService::InternalLog::ToJson() const {
    Platform::JsonValue event = Platform::JsonValue::MakeObject();
    event.Append("EventType", static_cast<int>(Event.EventType));
    event.Append("EventName", Event.EventName);
    event.Append("Created", Platform::JsonAdapter<Platform::DateTime>::Write(Event.Created));

    Platform::JsonValue properties;
    if (EventProperties) {
        properties = Platform::JsonValue::MakeArray();
        for (const auto& property : *EventProperties) {
            Platform::JsonValue item = Platform::JsonValue::MakeObject();
            item.Append("PropertyName", property.PropertyName);
            item.Append("PropertyValue", PropertyValueJson(property.PropertyValue));
            properties.Add(std::move(item));
        }
    }

    Platform::JsonValue log = Platform::JsonValue::MakeObject();
    log.Append("Event", std::move(event));
    log.Append("EventProperties", std::move(properties));
    log.Append("UserData", UserData ? UserDataJson(*UserData) : Platform::JsonValue());
    log.Append("Amount", Platform::JsonAdapter<Platform::Decimal>::Write(Amount));
    log.Append("ClientBalanceAfter",
               ClientBalanceAfter ? BalanceJson(*ClientBalanceAfter) : Platform::JsonValue());
    return log;
}

InternalAnalyticsService::InternalAnalyticsService(int sendStackAtSize, std::string endpointUrl)
    : _endpointUrl(std::move(endpointUrl)) {
    if (sendStackAtSize <= 0) {
        Utils::CustomLogger::LogError(this,
                                      "Value of SendStackAtSize should be greater than 0, resized to 1");
        sendStackAtSize = 1;
    }
    _sendStackAtSize = sendStackAtSize;
}

void InternalAnalyticsService::RegisterStackSend(LogStackSendCallback callback) {
    _onLogStackSend = std::move(callback);
}

void InternalAnalyticsService::OnAnalyticsEventReceived(const AnalyticsDTO& dto, Arguments args) {
    const PropertyLogList* properties = args.empty() ? nullptr : args.front().Peek<PropertyLogList>();
    auto log = std::make_shared<InternalLog>();
    log->Event = InternalLog::EventLog{dto.EventType, dto.EventName, dto.ClientDateTimeUTC};
    if (properties) {
        log->EventProperties = *properties;
    }
    log->UserData = dto.UserData;
    ExtractCurrency(properties, dto, *log);
    AddLog(std::move(log));
}

void InternalAnalyticsService::ExtractCurrency(const PropertyLogList* properties, const AnalyticsDTO& dto,
                                               InternalLog& log) {
    if (!properties) {
        return;
    }
    const PropertyLog* currencyProperty = FindProperty(*properties, "CurrencyType");
    if (!currencyProperty) {
        return;
    }
    const auto currency = CurrencyByName(PropertyValueText(currencyProperty->PropertyValue));
    const PropertyLog* amountProperty = FindProperty(*properties, "Amount");
    if (!currency || !amountProperty) {
        return;
    }
    const Platform::Decimal* balance = dto.FindCurrency(*currency);
    if (!balance) {
        return;
    }
    Platform::Decimal amount;
    if (Platform::Decimal::TryParse(PropertyValueText(amountProperty->PropertyValue), amount)) {
        log.Amount = amount;
    }
    Currencies::CurrencyBase after;
    after.CurrencyType = *currency;
    after.SetBalance(*balance);
    log.ClientBalanceAfter = std::move(after);
}

void InternalAnalyticsService::AddLog(std::shared_ptr<IAnalyticsCustomLog> log) {
    _logs.push_back(std::move(log));
    if (static_cast<int>(_logs.size()) >= _sendStackAtSize) {
        SendLogStack();
    }
}

void InternalAnalyticsService::RequestSendLogStack() {
    if (!_logs.empty()) {
        SendLogStack();
    }
}

void InternalAnalyticsService::SendLogStack() {
    Platform::JsonValue stack = Platform::JsonValue::MakeArray();
    for (const auto& entry : _logs) {
        if (const auto* log = dynamic_cast<const InternalLog*>(entry.get())) {
            stack.Add(log->ToJson());
        }
    }
    _logs.clear();
    if (_onLogStackSend) {
        _onLogStackSend(stack.Dump(), _endpointUrl);
    }
}

} // namespace VIDazedize::Managers::Analytics
