#pragma once

#include "Core/Managers/Currency/CurrencyType.h"
#include "Platform/Runtime/Decimal.h"
#include "Platform/Tasks/Task.h"
#include "Scripts/UIScripts/CRM/GenericCRMPopUp.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform::UI {
class Button;
} // namespace Platform::UI

namespace ZiBPlatform::UI::CRM {

// A message from the backend's operators whose call-to-action applies one account change: a currency
// grant, a level, or no ads. Nothing changes until the backend has confirmed the claim, and a currency
// grant only as the backend's answer names it; otherwise the player sees "Claim error". A claim runs
// once per popup. Main thread only.
class BEAmendmentCRM : public GenericCRMPopUp {
public:
    static constexpr const char* TemplateKey = "BEAmendmentCRMPopup";
    static constexpr const char* CTAButtonName = "CTAButton";
    static constexpr const char* AddCurrency = "AddCurrency";
    static constexpr const char* SetUserLevel = "SetUserLevel";
    static constexpr const char* DisableAds = "DisableAds";
    static constexpr double RestartDelaySeconds = 0.1;

    // --- set on the template
    std::shared_ptr<Platform::UI::Button> _ctaButton;

    void Initialize(const Platform::ArgsPtr& args) override;
    // The call-to-action's press.
    void Claim();

    bool IsProcessing() const noexcept { return _processing; }
    const std::string& EventId() const noexcept { return _eventId; }
    const std::vector<std::string>& EventArgsArray() const noexcept { return _eventArgsArray; }

    std::string TypeName() const override { return "VIDazedize.UI.CRM.BEAmendmentCRM"; }

protected:
    void Awake() override;

private:
    struct Grant {
        VIDazedize::Managers::Currencies::CurrencyType Currency{};
        Platform::Decimal Amount;
    };
    static Platform::Task<> ClaimAsync(std::weak_ptr<BEAmendmentCRM> weakSelf);
    // The currency grant the arguments name; none when they do not name one.
    std::optional<Grant> ReadGrant() const;
    std::optional<int> ReadLevel() const;
    void ShowErrorPopup();

    bool _processing = false;
    std::string _eventId;
    std::string _eventArgs;
    std::vector<std::string> _eventArgsArray;
};

} // namespace ZiBPlatform::UI::CRM
