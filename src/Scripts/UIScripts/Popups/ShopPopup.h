#pragma once

#include "Core/Managers/Currency/CurrencyType.h"
#include "Core/Managers/UI/Elements/PopupBase.h"
#include "Platform/Tasks/CancellationTokenSource.h"
#include "Platform/Tasks/Task.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform {
class SceneObject;
namespace UI {
class Text;
} // namespace UI
} // namespace Platform

namespace VIDazedize::Payments {
class TopUpOption;
} // namespace VIDazedize::Payments

namespace VIDazedize::Settings {
class PaymentsSettingsBase;
} // namespace VIDazedize::Settings

namespace ZiBPlatform::UI::Shop {
class ShopSlotBase;
} // namespace ZiBPlatform::UI::Shop

namespace VIDazedize::UI::Templates {
class CurrencyTemplate;
} // namespace VIDazedize::UI::Templates

namespace ZiBPlatform::UI::Popups {

class ShopPopupDto;

// The compact shop over gameplay ("ShopPopup"): the in-game offers that grant the asked currency, under
// that currency's title. Main thread only.
class ShopPopup : public VIDazedize::UI::Managers::Popups::PopupBase {
public:
    static constexpr const char* TemplateKey = "ShopPopup";
    // Multi-bonus packs listed for a ticket currency.
    static constexpr int MaxGroupConsumables = 2;
    static void RegisterTemplate();

    static std::string TitleFor(VIDazedize::Managers::Currencies::CurrencyType currencyType);

    void Initialize(const Platform::ArgsPtr& args) override;
    void SetTitle(VIDazedize::Managers::Currencies::CurrencyType currencyType);

    const std::vector<std::shared_ptr<Shop::ShopSlotBase>>& ShopItems() const noexcept { return _shopItems; }
    // True while a refresh has not yet built its slots.
    bool Refreshing() const noexcept { return _refreshing > 0; }

    std::shared_ptr<Platform::UI::Text> _shopTitle;
    // The balance of the currency on sale, where its fly-ups land.
    std::shared_ptr<VIDazedize::UI::Templates::CurrencyTemplate> _balance;
    std::string _shopConsumableSlotTemplate;
    std::string _groupConsumableSlotTemplate;
    std::string _exchangeSlotTemplate;
    std::shared_ptr<Platform::SceneObject> _singleConsumableGroup;
    std::shared_ptr<Platform::SceneObject> _exchangeGroup;
    std::shared_ptr<Platform::SceneObject> _groupConsumableGroup;
    std::shared_ptr<Platform::SceneObject> _groupOnlyConsumableGroup;

protected:
    void OnDestroy() override;

private:
    static Platform::Task<> RefreshShopItems(std::weak_ptr<ShopPopup> popup,
                                             Platform::CancellationToken token);
    void BuildSlots();
    void CreateShopSlotItem(const std::shared_ptr<VIDazedize::Payments::TopUpOption>& topUpOption,
                            const std::shared_ptr<Platform::SceneObject>& parent,
                            const std::string& slotTemplate);
    static void HideUnusedGroups(const std::shared_ptr<Platform::SceneObject>& group);

    std::shared_ptr<ShopPopupDto> _shopPopupDto;
    std::shared_ptr<VIDazedize::Settings::PaymentsSettingsBase> _paymentsSettings;
    std::vector<std::shared_ptr<Shop::ShopSlotBase>> _shopItems;
    Platform::CancellationTokenSource _lifetime;
    int _refreshing = 0;
};

} // namespace ZiBPlatform::UI::Popups
