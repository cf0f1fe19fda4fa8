/*
 * Turns requests for lobby screens and popups into push triggers on the event bus, naming the
 * target by a string constant and adding a DTO where the target needs options. It builds no UI
 * itself. The settings, support and connection popups are first checked against _allowUIToBeShown,
 * while the other requests are sent unconditionally.
 */
#include "Scripts/PlatformCore/Managers/States/Lobby/LobbyStateUI.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/Bus.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/UI/PopupDTOs/PopupBaseDTO.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Scripts/PlatformCore/GameGlobals.h"
#include "Scripts/UIScripts/Screens/Shop/ShopScreenDTO.h"

#include <memory>
#include <string>

namespace ZiBPlatform::States::Lobby {

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventManager;
using VIDazedize::UI::Managers::Popups::PopupBaseDTO;
using VIDazedize::Utils::CustomLogger;
using Popups = ZiBPlatform::GameGlobals::ZiBPopupNames;
using Screens = ZiBPlatform::GameGlobals::ZibScreenNames;

namespace {

using VIDazedize::Managers::Bus;

void PushScreen(const char* name) {
    Bus().Trigger(CoreEvents::UI::Trigger_PushScreen, std::string(name));
}

// The DTO travels as a second argument after the screen name; the caller gives up its pointer and
// must not use it afterwards.
void PushShopScreen(std::shared_ptr<ZiBPlatform::UI::Screens::ShopScreenDTO> dto) {
    Bus().Trigger(CoreEvents::UI::Trigger_PushScreen, std::string(Screens::ShopScreen), std::move(dto));
}

void PushPopup(const char* name) {
    Bus().Trigger(CoreEvents::UI::Trigger_PushPopup, std::string(name));
}

// Over whatever shows: the player asked for it, or it explains why a play did not start.
void PushPopupOverCurrent(const char* name) {
    auto dto = std::make_shared<PopupBaseDTO>();
    dto->PushThisOverCurrentElement = true;
    Bus().Trigger(CoreEvents::UI::Trigger_PushPopup, std::string(name), std::move(dto));
}

} // namespace

void LobbyStateUI::TryAndShowShopScreen(VIDazedize::Managers::Currencies::CurrencyType focusOnCurrency) {
    auto dto = std::make_shared<ZiBPlatform::UI::Screens::ShopScreenDTO>();
    // Only the currency focus is set here; the exchange focus keeps the DTO's default.
    dto->FocusOnCurrency = focusOnCurrency;
    PushShopScreen(std::move(dto));
}

void LobbyStateUI::TryAndShowShopScreenFromCRM() {
    CustomLogger::Log(this, "TryAndShowShopScreenFromCRM");
    auto dto = std::make_shared<ZiBPlatform::UI::Screens::ShopScreenDTO>();
    // This entry opens the shop on the exchange instead of on a currency, so FocusOnCurrency is
    // left at its default.
    dto->FocusOnExchange = true;
    PushShopScreen(std::move(dto));
}

void LobbyStateUI::TryAndShowMapScreen() {
    PushScreen(Screens::GameLobbyScreen);
}

void LobbyStateUI::TryAndPassportScreen() {
    PushScreen(Screens::PassportScreen);
}

void LobbyStateUI::TryAndShowSettingsPopup() {
    // While UI is not allowed the request is logged as an error and dropped. It is not queued, so
    // the caller has to ask again later.
    if (!_allowUIToBeShown) {
        CustomLogger::LogError(this, TryAndShowSettingsPopupError);
        return;
    }
    PushPopup(Popups::LobbySettingsPopup);
}

void LobbyStateUI::TryAndShowCustomerSupportPopup() {
    if (!_allowUIToBeShown) {
        CustomLogger::LogError(this, TryAndShowCustomerSupportPopupError);
        return;
    }
    // Unlike the settings popup, this one is pushed over the current element.
    PushPopupOverCurrent(Popups::CustomerSupportPopup);
}

void LobbyStateUI::TryAndShowInternetConnectionPopup() {
    // The flag applies even to this warning: while it is false the player sees no popup and only
    // the log records the request.
    if (!_allowUIToBeShown) {
        CustomLogger::LogError(this, TryAndShowInternetConnectionPopupError);
        return;
    }
    PushPopupOverCurrent(Popups::NoInternetConnectionPopup);
}

void LobbyStateUI::TryAndShowBonusWheelPopup() {
    // _allowUIToBeShown is not consulted here, nor for the two reward and multiplier popups below,
    // so a caller that must respect it has to check before calling.
    PushPopup(Popups::BonusWheelPopup);
}

void LobbyStateUI::TryAndShowDailyLoginPopup() {
    PushPopup(Popups::DailyLoginRewardPopup);
}

void LobbyStateUI::TryAndShowLeagueMultiplierPopup() {
    PushPopup(Popups::LeagueMultiplierPopup);
}

} // namespace ZiBPlatform::States::Lobby
