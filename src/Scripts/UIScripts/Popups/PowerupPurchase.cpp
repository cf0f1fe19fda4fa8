/*
 * Stateless helpers that turn power-up sales into event manager calls: reading and setting a
 * balance, pushing the shop and sending analytics. TryPay and PushShop do not call each other, so
 * the caller decides what follows a failed payment.
 */
#include "Scripts/UIScripts/Popups/PowerupPurchase.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/UIScripts/Popups/ShopPopupDto.h"

#include <memory>
#include <string>

namespace ZiBPlatform::UI::Popups {

using Events::ZiBPlatformEvents;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::Analytics::PropertyLogList;

bool PowerupPurchase::TryPay(CurrencyType currency, const Platform::Decimal& price) {
    auto& bus = EventManager::Instance();
    const auto balance =
        bus.Request<Platform::Decimal>(CoreEvents::Currencies::Request_CurrencyBalance, currency);
    // The exact price is enough: a balance of 100 pays 100 and leaves 0. When it is short, nothing
    // is changed.
    if (!(price <= balance)) {
        return false;
    }
    // Writes the finished total, not a difference, so nothing may change the balance between the
    // request above and this line.
    bus.Trigger(CoreEvents::Currencies::Trigger_SetBalance, currency, balance - price);
    return true;
}

void PowerupPurchase::PushShop(CurrencyType currency, int priority) {
    auto dto = std::make_shared<ShopPopupDto>();
    dto->PushThisOverCurrentElement = true;
    // A popup at priority 5 gets its shop at 6.
    dto->Priority = priority + 1;
    dto->FilterType = currency;
    // The DTO is passed as a pointer to its base type, not as ShopPopupDto.
    EventManager::Instance().Trigger(
        CoreEvents::UI::Trigger_PushPopup, std::string(ShopPopupName),
        std::static_pointer_cast<VIDazedize::UI::Managers::Popups::PopupBaseDTO>(dto));
}

PropertyLogList PowerupPurchase::AnalyticsHead(int level, int puzzleIndex) {
    auto& bus = EventManager::Instance();
    return PropertyLogList{
        {"level", level},
        {"isReplayMode", bus.Request<bool>(ZiBPlatformEvents::Game::Request_GetIsReplayModeActive)},
        {"replayModeRank", bus.Request<int>(ZiBPlatformEvents::User::Request_ReplayRank)},
        {"puzzleIndex", puzzleIndex}};
}

void PowerupPurchase::Send(std::string_view eventName, PropertyLogList properties) {
    EventManager::Instance().Trigger(CoreEvents::Analytics::Trigger_AnalyticEvent, std::string(eventName),
                                     std::move(properties));
}

} // namespace ZiBPlatform::UI::Popups
