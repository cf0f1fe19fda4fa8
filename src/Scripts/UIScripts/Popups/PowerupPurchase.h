#pragma once

#include "Core/Managers/Analytics/PropertyLog.h"
#include "Core/Managers/Currency/CurrencyType.h"
#include "Platform/Runtime/Decimal.h"

#include <string_view>

namespace ZiBPlatform::UI::Popups {

// What the in-game popups that sell power-ups share: paying from a balance, the shop when it is short,
// and the head of the "AnalyticsEvent.GamePlay.PowerupBought" properties. Main thread only.
class PowerupPurchase {
public:
    using CurrencyType = VIDazedize::Managers::Currencies::CurrencyType;
    static constexpr const char* PowerupBoughtEvent = "AnalyticsEvent.GamePlay.PowerupBought";
    static constexpr const char* ShopPopupName = "ShopPopup";

    // Takes `price` off the balance of `currency` and answers true; false when the balance is short.
    static bool TryPay(CurrencyType currency, const Platform::Decimal& price);
    // Pushes "ShopPopup" over the current popup, filtered to the currency, one priority above `priority`.
    static void PushShop(CurrencyType currency, int priority);
    // level, isReplayMode, replayModeRank and puzzleIndex, in that order.
    static VIDazedize::Managers::Analytics::PropertyLogList AnalyticsHead(int level, int puzzleIndex);
    static void Send(std::string_view eventName, VIDazedize::Managers::Analytics::PropertyLogList properties);
};

} // namespace ZiBPlatform::UI::Popups
