#pragma once

#include "Core/Managers/Deeplink/DeepLinkManager.h"
#include "Platform/Runtime/DateTime.h"
#include "Scripts/PlatformCore/Managers/Deeplink/AdjustmentCRMPopDTO.h"

#include <array>
#include <string>
#include <string_view>

namespace ZiBPlatform::Managers {

// The game's deep-link manager: adds the starting-theme test link ("TestStartingTheme", only while the
// debug setting AllowStartingThemeTestLinks is on) and the push-notification link ("osdl"), which shows
// an amendment popup for a currency grant.
//
// A link never grants by itself: "osdl" must carry "grantId", a single-use grant the backend issued; the
// injected CRM item carries it as its BroadcastId and is not local, so its claim is the backend's to
// accept. The link's amount and currency only fill the popup, and "contentID" and "prefabAddress" count
// only when they name the amendment content and popup.
class ZibDeepLinkManager : public VIDazedize::Managers::DeepLink::DeepLinkManager {
public:
    static constexpr std::string_view ThemeDeeplinkKey = "Theme";
    static constexpr std::string_view ActionKey = "action";
    static constexpr std::string_view AmountKey = "amount";
    static constexpr std::string_view CurrencyTypeKey = "currencyType";
    static constexpr std::string_view ContentIDKey = "contentID";
    static constexpr std::string_view TitleKey = "title";
    static constexpr std::string_view PrefabAddressKey = "prefabAddress";
    static constexpr std::string_view MessageKey = "message";
    static constexpr std::string_view ButtonTextKey = "buttonText";
    static constexpr std::string_view GrantIdKey = "grantId";
    static constexpr std::array<std::string_view, 1> OSDeeplinkAllowedActions = {"AddCurrency"};

    static constexpr std::string_view DefaultContentID = "BEAmendmentCRM";
    static constexpr std::string_view DefaultPrefabAddress = "BEAmendmentCRMPopup";
    static constexpr std::string_view DefaultTitle = "Congrats!";
    static constexpr std::string_view DefaultMessage = "You have recieved\na free reward on us.";
    static constexpr std::string_view DefaultButtonText = "Collect";
    // A grant id: 1 to MaxGrantIdLength characters of letters, digits, ".", "_", "~" and "-".
    static constexpr std::size_t MaxGrantIdLength = 128;

    // The JSON text of the one-element CRM array the link injects, made at `now` (UTC).
    static std::string AmendmentCrmJson(const AdjustmentCRMPopDTO& request, const std::string& grantId,
                                        Platform::DateTime now);

    // The warning line that lists a push-notification link's parameters: their names, never a value.
    static std::string ParamsLine(const VIDazedize::Managers::DeepLink::DeepLinkDTO& dto);

protected:
    void InitializeActions() override;
    void OnInitializeComplete() override;

private:
    void OnTestStartingTheme(const Platform::ArgsPtr& args);
    void OnOneSignalDeepLink(const Platform::ArgsPtr& args);
};

} // namespace ZiBPlatform::Managers
