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

    // A stack size below 1 is logged and taken as 1.
    InternalAnalyticsService(int sendStackAtSize, std::string endpointUrl);

    void RegisterStackSend(LogStackSendCallback callback) override;
    void OnAnalyticsEventReceived(const AnalyticsDTO& dto, Arguments args) override;
    // Sends the pending entries when there is at least one.
    void RequestSendLogStack() override;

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
    std::string _endpointUrl;
};

} // namespace VIDazedize::Managers::Analytics
