#pragma once

#include "Core/Managers/Analytics/AnalyticsService/AnalyticsService.h"
#include "Core/Managers/Analytics/PropertyLog.h"
#include "Core/Managers/Currency/CurrencyBase.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Decimal.h"

#include <memory>
#include <optional>
#include <string>

namespace VIDazedize::Managers::Analytics {

// Sends every event, unfiltered, to the maker's own backend: one entry per event, collected until the
// stack size is reached, then handed as one JSON array to the registered stack-send callback (the manager
// posts it). Main thread only; entries live in memory only.
class InternalAnalyticsService : public AnalyticsServiceBase, public IRegisterStackSend {
public:
    class InternalLog : public IAnalyticsCustomLog {
    public:
        struct EventLog {
            AnalyticsEventType EventType = AnalyticsEventType::ClientSide;
            std::string EventName;
            Platform::DateTime Created;
        };

        EventLog Event;
        // None when the event came without a property list.
        std::optional<PropertyLogList> EventProperties;
        // The manager's record, shared: a pending entry is written with its latest values.
        std::shared_ptr<AnalyticsUserData> UserData;
        Platform::Decimal Amount;
        std::optional<Currencies::CurrencyBase> ClientBalanceAfter;

        // Appends {Event, EventProperties, UserData, Amount, ClientBalanceAfter} as JSON, nulls written.
        void AppendJson(std::string& out) const;
    };

    // A stack is cut before the entry that would take it past this many bytes (an entry larger on its own
    // goes alone), so a long burst never becomes one post that the failed-stack queue could not keep.
    static constexpr size_t MaxStackBytes = 256 * 1024;

    // A stack size below 1 is logged and taken as 1.
    InternalAnalyticsService(int sendStackAtSize, std::string endpointUrl);

    void RegisterStackSend(LogStackSendCallback callback) override;
    void OnAnalyticsEventReceived(const AnalyticsDTO& dto, Arguments args) override;
    // Sends the pending entries when there is at least one, held or not.
    void RequestSendLogStack() override;
    // While held, entries collect whatever the stack size; the release sends them together once they reach
    // it. The manager holds the flush of the events raised before start-up, so that a burst is one post
    // rather than as many parallel ones (which the per-URL limit would abort).
    void HoldStackSends() noexcept { _held = true; }
    void ReleaseStackSends();
    // Ends the hold without sending (the next entry sends what has reached the stack size).
    void StopHoldingStackSends() noexcept { _held = false; }

    int SendStackAtSize() const noexcept { return _sendStackAtSize; }
    const std::string& EndpointUrl() const noexcept { return _endpointUrl; }
    size_t PendingLogCount() const noexcept { return _logs.size(); }

    // Amount and ClientBalanceAfter of an entry: set only when the list names a known currency type
    // ("CurrencyType", by name ignoring case), has an "Amount" and the balances hold that currency.
    static void ExtractCurrency(const PropertyLogList* properties, const AnalyticsDTO& dto, InternalLog& log);

protected:
    void AddLog(std::shared_ptr<IAnalyticsCustomLog> log) override;
    void SendLogStack() override;

private:
    void Send(std::string stack);

    std::string _endpointUrl;
    bool _held = false;
};

} // namespace VIDazedize::Managers::Analytics
