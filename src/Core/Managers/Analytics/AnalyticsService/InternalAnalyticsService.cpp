/*
 * Turns each analytics event into a log entry, gathers the entries in _logs and writes them out as
 * JSON arrays for the registered callback. OnAnalyticsEventReceived fills an entry,
 * ExtractCurrency adds the currency part, and AddLog stores it and starts a send once the stack
 * size is reached, unless sends are held. SendLogStack empties the list, splits the text by size
 * and passes each piece to Send. The callback has to be registered before the first stack is due,
 * since Send does nothing without one and the entries have already left the list.
 */
#include "Core/Managers/Analytics/AnalyticsService/InternalAnalyticsService.h"

#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Json/JsonRuntimeTypes.h"
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Json/JsonValue.h"
#include "Platform/Runtime/Text.h"

#include <algorithm>
#include <charconv>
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

// The stack text is written directly rather than built as a value tree: that tree and its dump were most
// of an event's cost on the main thread.

void AppendOptionalText(std::string& out, const std::optional<std::string>& text) {
    if (text) {
        AppendJsonText(out, *text);
    } else {
        out += "null";
    }
}

// Country and City may be absent and are then written as null, so the keys are the same in every
// entry.
void AppendUserData(std::string& out, const AnalyticsUserData& user) {
    out += "{\"_id\":";
    AppendJsonText(out, user._id);
    out += ",\"Device\":";
    AppendJsonText(out, user.Device);
    out += ",\"Country\":";
    AppendOptionalText(out, user.Country);
    out += ",\"City\":";
    AppendOptionalText(out, user.City);
    out += ",\"AppVersion\":";
    AppendJsonText(out, user.AppVersion);
    out += ",\"ConnectionType\":";
    AppendJsonText(out, user.ConnectionType);
    out += '}';
}

// Pads with zeros up to the width and never cuts a longer number: 7 at width 2 gives "07". The
// value must not be negative, as the zeros would land before the minus sign.
void AppendDigits(std::string& out, long long value, int width) {
    char digits[24];
    auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    for (auto length = end - digits; length < width; ++length) {
        out += '0';
    }
    out.append(digits, end);
}

// The serialiser's form ("yyyy-MM-ddTHH:mm:ss.FFFFFFFK") written without its format parser: every entry
// has one.
void AppendDateTimeJson(std::string& out, const Platform::DateTime& time) {
    // A local time needs its UTC offset in the text, which the code below does not write, so it
    // goes through the serialiser's adapter.
    if (time.Kind() == Platform::DateTimeKind::Local) {
        AppendJsonText(out, Platform::JsonAdapter<Platform::DateTime>::Write(time).AsString());
        return;
    }
    out += '"';
    AppendDigits(out, time.Year(), 4);
    out += '-';
    AppendDigits(out, time.Month(), 2);
    out += '-';
    AppendDigits(out, time.Day(), 2);
    out += 'T';
    AppendDigits(out, time.Hour(), 2);
    out += ':';
    AppendDigits(out, time.Minute(), 2);
    out += ':';
    AppendDigits(out, time.Second(), 2);
    long long fraction = time.Ticks() % Platform::TimeSpan::TicksPerSecond;
    // The fraction counts ticks of a ten-millionth of a second, hence seven digits, less one for
    // each trailing zero removed. 50,000 ticks become 5 with three digits left, written as ".005".
    // Zero must stay out of the loop, which would never end for it.
    if (fraction != 0) {
        int digits = 7;
        while (fraction % 10 == 0) {
            fraction /= 10;
            --digits;
        }
        out += '.';
        AppendDigits(out, fraction, digits);
    }
    if (time.Kind() == Platform::DateTimeKind::Utc) {
        out += 'Z';
    }
    out += '"';
}

// The serialiser's form of a decimal: its invariant text, always with a point.
void AppendDecimalJson(std::string& out, const Platform::Decimal& value) {
    // For example, "5" becomes "5.0" while "5.25" stays as it is.
    const std::string text = value.ToString();
    out += text;
    if (text.find('.') == std::string::npos) {
        out += ".0";
    }
}

} // namespace

void InternalAnalyticsService::InternalLog::AppendJson(std::string& out) const {
    out += "{\"Event\":{\"EventType\":";
    out += std::to_string(static_cast<int>(Event.EventType));
    out += ",\"EventName\":";
    AppendJsonText(out, Event.EventName);
    out += ",\"Created\":";
    AppendDateTimeJson(out, Event.Created);
    out += "},\"EventProperties\":";
    // An event without a property list gives null, one with an empty list gives [].
    if (EventProperties) {
        out += '[';
        for (size_t i = 0; i < EventProperties->size(); ++i) {
            const auto& property = (*EventProperties)[i];
            out += i == 0 ? "{\"PropertyName\":" : ",{\"PropertyName\":";
            AppendJsonText(out, property.PropertyName);
            out += ",\"PropertyValue\":";
            AppendPropertyValueJson(out, property.PropertyValue);
            out += '}';
        }
        out += ']';
    } else {
        out += "null";
    }
    out += ",\"UserData\":";
    if (UserData) {
        AppendUserData(out, *UserData);
    } else {
        out += "null";
    }
    out += ",\"Amount\":";
    AppendDecimalJson(out, Amount);
    out += ",\"ClientBalanceAfter\":";
    if (ClientBalanceAfter) {
        out += "{\"CurrencyType\":";
        out += std::to_string(static_cast<int>(ClientBalanceAfter->CurrencyType));
        out += ",\"Balance\":";
        AppendDecimalJson(out, ClientBalanceAfter->Balance());
        out += '}';
    } else {
        out += "null";
    }
    out += '}';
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
        // Copied, because the entry may wait in the stack long after the caller's arguments are
        // gone.
        log->EventProperties = *properties;
    }
    log->UserData = dto.UserData;
    // Must come before AddLog, which may write and send the entry at once.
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
    // An amount that does not parse leaves the entry's Amount at its default, but the balance
    // below is still recorded.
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
    // With a stack size of 3, the third entry sends all three within this call.
    if (!_held && static_cast<int>(_logs.size()) >= _sendStackAtSize) {
        SendLogStack();
    }
}

void InternalAnalyticsService::RequestSendLogStack() {
    // Without this check an empty list would go out as "[]".
    if (!_logs.empty()) {
        SendLogStack();
    }
}

void InternalAnalyticsService::ReleaseStackSends() {
    _held = false;
    // Entries still short of the stack size stay pending and wait for later ones.
    if (!_logs.empty() && static_cast<int>(_logs.size()) >= _sendStackAtSize) {
        SendLogStack();
    }
}

void InternalAnalyticsService::SendLogStack() {
    // Taken out first: a stack-send callback may add entries.
    std::vector<std::shared_ptr<IAnalyticsCustomLog>> logs;
    logs.swap(_logs);
    // Room for a typical entry or two; kept below the allocator's large sizes, whose first use after
    // small frees costs a consolidation.
    constexpr size_t typicalEntryBytes = 768;
    std::string stack;
    stack.reserve(std::min(typicalEntryBytes * logs.size(), MaxStackBytes));
    stack += '[';
    size_t entries = 0;
    for (const auto& pending : logs) {
        // Only InternalLog can write itself as JSON, so entries of another type are left out.
        const auto* log = dynamic_cast<const InternalLog*>(pending.get());
        if (!log) {
            continue;
        }
        // Marks where this entry begins, its comma included, so that it can be moved to the next
        // stack if it does not fit.
        const size_t start = stack.size();
        if (entries > 0) {
            stack += ',';
        }
        log->AppendJson(stack);
        // The extra byte is the closing bracket. With 262,100 bytes written, a 500-byte entry and
        // its comma reach 262,601, above the limit of 262,144, so the cut is made. The first entry
        // of a stack is exempt, which lets an oversized one go alone.
        if (entries > 0 && stack.size() + 1 > MaxStackBytes) {
            // Cut before this entry, which begins the next stack.
            std::string next = "[";
            // Starting one past the mark drops the comma, as the entry now comes first in its
            // array.
            next.append(stack, start + 1, std::string::npos);
            stack.resize(start);
            stack += ']';
            Send(std::exchange(stack, std::move(next)));
            // The moved entry is counted by the increment below, so the new stack starts at one.
            entries = 0;
        }
        ++entries;
    }
    stack += ']';
    // The list's room is kept for the next entries.
    logs.clear();
    // A callback run by a send in the loop may have added entries; those must stay, so the old
    // list is put back only if the current one is empty. This is done before the last send, whose
    // callback can then add to the reused list.
    if (_logs.empty()) {
        _logs.swap(logs);
    }
    Send(std::move(stack));
}

void InternalAnalyticsService::Send(std::string stack) {
    if (_onLogStackSend) {
        _onLogStackSend(std::move(stack), _endpointUrl);
    }
}

} // namespace VIDazedize::Managers::Analytics
