#pragma once

#include "Core/Managers/Analytics/AnalyticsUserData.h"
#include "Core/Managers/Currency/CurrencyType.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Decimal.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace VIDazedize::Managers::Analytics {

enum class AnalyticsEventType : int { ClientSide = 0, ServerSide = 1 };

// One event as every service receives it. Built by the manager per event; services read it during the
// call only.
struct AnalyticsDTO {
    std::string EventName;
    AnalyticsEventType EventType = AnalyticsEventType::ClientSide;
    std::string CurrentScreen;
    // The manager's one record, shared.
    std::shared_ptr<AnalyticsUserData> UserData;
    Platform::DateTime ClientDateTimeUTC;
    // Every balance, in the order the currency manager listed them.
    std::vector<std::pair<Currencies::CurrencyType, Platform::Decimal>> Currencies;

    // The balance of the currency, or null when the map lacks it.
    const Platform::Decimal* FindCurrency(Currencies::CurrencyType type) const {
        for (const auto& [currency, balance] : Currencies) {
            if (currency == type) {
                return &balance;
            }
        }
        return nullptr;
    }
};

} // namespace VIDazedize::Managers::Analytics
