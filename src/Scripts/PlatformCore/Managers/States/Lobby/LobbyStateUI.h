#pragma once

#include "Core/Managers/Currency/CurrencyType.h"

namespace ZiBPlatform::States::Lobby {

// The lobby's screens and popups, pushed over the bus by element name. It holds whether the lobby may still
// open the popups that a play would leave behind (settings, customer support, no internet): not while the
// lobby is being set up, nor once a play has been accepted. Main thread only; owned by the lobby's visit.
class LobbyStateUI {
public:
    static constexpr const char* TryAndShowSettingsPopupError =
        "Trying to show settings while level is being processed";
    static constexpr const char* TryAndShowCustomerSupportPopupError =
        "Trying to show customer support while level is being processed";
    static constexpr const char* TryAndShowInternetConnectionPopupError =
        "Trying to show no internet connection while level is being processed";

    void AllowUIToBeShown(bool allow) noexcept { _allowUIToBeShown = allow; }
    bool IsUIAllowedToBeShown() const noexcept { return _allowUIToBeShown; }

    // Screens.
    void TryAndShowShopScreen(VIDazedize::Managers::Currencies::CurrencyType focusOnCurrency);
    void TryAndShowShopScreenFromCRM();
    void TryAndShowMapScreen();
    void TryAndPassportScreen();

    // Popups; the first three only while UI is allowed (else an error is logged).
    void TryAndShowSettingsPopup();
    void TryAndShowCustomerSupportPopup();
    void TryAndShowInternetConnectionPopup();
    void TryAndShowBonusWheelPopup();
    void TryAndShowDailyLoginPopup();
    void TryAndShowLeagueMultiplierPopup();

private:
    bool _allowUIToBeShown = false;
};

} // namespace ZiBPlatform::States::Lobby
