#pragma once

#include "Scripts/UIScripts/CRM/GenericCRMPopUp.h"

#include <memory>
#include <vector>

namespace Platform::UI {
class Button;
class Text;
} // namespace Platform::UI

namespace VIDazedize::Payments {
class TopUpOption;
} // namespace VIDazedize::Payments

namespace ZiBPlatform {
class RewardContainer;
} // namespace ZiBPlatform

namespace ZiBPlatform::UI::CRM {

// One offer slot of the shop popup's template.
struct GenericCRMIAPGroup {
    std::shared_ptr<Platform::UI::Text> Title;
    std::shared_ptr<Platform::UI::Text> PriceText;
    std::shared_ptr<Platform::UI::Button> BuyButton;
    std::shared_ptr<RewardContainer> Rewards;
};

// Sells the store offers a sale content names in its "IAP" entries, one per slot of the template, in
// the content's order; slots left over hide their buy button. Main thread only.
class GenericShopIAPCRM : public GenericCRMPopUp {
public:
    static constexpr const char* TemplateKey = "GenericShopIAPCRM";
    static constexpr const char* OfferEntryId = "IAP";

    // --- set on the template
    std::vector<GenericCRMIAPGroup> _iapGroups;

    void Initialize(const Platform::ArgsPtr& args) override;
    virtual void StartPayment(const std::shared_ptr<VIDazedize::Payments::TopUpOption>& option);

    const std::vector<std::shared_ptr<VIDazedize::Payments::TopUpOption>>& Options() const noexcept {
        return _options;
    }

    std::string TypeName() const override { return "VIDazedize.UI.CRM.GenericShopIAPCRM"; }

private:
    void SetupGroup(GenericCRMIAPGroup& group,
                    const std::shared_ptr<VIDazedize::Payments::TopUpOption>& option);

    std::vector<std::shared_ptr<VIDazedize::Payments::TopUpOption>> _options;
};

} // namespace ZiBPlatform::UI::CRM
