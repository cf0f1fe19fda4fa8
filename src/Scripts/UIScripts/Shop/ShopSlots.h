#pragma once

#include "Core/Managers/Currency/CurrencyType.h"
#include "Core/Payments/TopUpBonus.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/Decimal.h"
#include "Platform/Scene/Component.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform {
class SceneObject;
namespace UI {
class Button;
class Image;
class Text;
class UIShineEffect;
} // namespace UI
} // namespace Platform

namespace VIDazedize::Payments {
class TopUpOption;
} // namespace VIDazedize::Payments

namespace VIDazedize::UI::Utils {
class CustomImage;
} // namespace VIDazedize::UI::Utils

namespace ZiBPlatform::UI::Shop {

using TopUpOptionPtr = std::shared_ptr<VIDazedize::Payments::TopUpOption>;

// The rules both shop forms share: the order of the store's offers and the texts of amounts.
class ShopOffers {
public:
    // The store's options (the answer of "Payments.TopUp.Request_GetTopUpOptions"), sorted stably by the
    // currency of a single-bonus consumable or exchange (0 for every other option) and then by Amount when
    // the shop orders on the client; in the store's order otherwise. Null entries are dropped.
    static std::vector<TopUpOptionPtr> Ordered(const std::vector<TopUpOptionPtr>& options,
                                               bool orderOnClient);
    // The options as the store lists them now, ordered as above with the payments settings' choice.
    static std::vector<TopUpOptionPtr> FromStore();
    static int CurrencyKey(const VIDazedize::Payments::TopUpOption& option);
    // "x" and the amount with at most two decimals: x100, x2.5.
    static std::string AmountText(Platform::Decimal amount);
    // An exchange's price: the amount paid with at most two decimals and the paying currency's inline icon.
    static std::string ExchangePriceText(Platform::Decimal amount);
    static std::size_t BonusCount(const VIDazedize::Payments::TopUpOption& option);
    static bool GrantsCurrency(const VIDazedize::Payments::TopUpOption& option,
                               VIDazedize::Managers::Currencies::CurrencyType currency);
};

// One offer of the shop: what it grants, its price and a buy button. The concrete kinds fill the reward part
// and decide what the button does. Built by the slot templates below; main thread only.
class ShopSlotBase : public Platform::Component {
public:
    // A slot of the template under the group, showing the option; throws when either is missing.
    static std::shared_ptr<ShopSlotBase> Create(const std::string& slotTemplate,
                                                const std::shared_ptr<Platform::SceneObject>& group,
                                                TopUpOptionPtr topUpOption);
    void SetTopUpOption(TopUpOptionPtr topUpOption);
    virtual void SetRewards() {}
    virtual void OnBuyButtonClicked() {}

    const TopUpOptionPtr& TopUpOption() const noexcept { return _topUpOption; }
    // The option's bonuses; none without an option.
    const std::optional<std::vector<VIDazedize::Payments::TopUpBonus>>* TopUpBonuses() const;

    std::shared_ptr<Platform::UI::Text> _title;
    std::shared_ptr<Platform::UI::Button> _buyButton;
    std::shared_ptr<Platform::UI::Text> _priceText;
    std::shared_ptr<Platform::UI::Image> _backgroundImage;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // The currency-free part of a real-money slot's buy.
    void StartTopUp();

    TopUpOptionPtr _topUpOption;
};

// A single-currency pack: its first bonus, the value badges and the named decorative effects.
class ShopConsumableSlot : public ShopSlotBase {
public:
    static constexpr const char* TemplateKey = "ShopConsumableSlot";
    static void RegisterTemplate();
    void SetRewards() override;
    void OnBuyButtonClicked() override { StartTopUp(); }

    std::shared_ptr<Platform::UI::Text> _rewardAmount;
    std::shared_ptr<VIDazedize::UI::Utils::CustomImage> _rewardImage;
    std::shared_ptr<Platform::UI::UIShineEffect> _rewardShine;
    std::shared_ptr<Platform::SceneObject> _bestValueBadge;
    std::shared_ptr<Platform::SceneObject> _mostPopularBadge;
    std::vector<std::shared_ptr<Platform::SceneObject>> _effects;
};

// Up to three bonuses (coins, silver and platinum tickets) joined by plus signs.
class ShopGroupConsumableSlot : public ShopSlotBase {
public:
    static constexpr const char* TemplateKey = "ShopGroupConsumableSlot";
    static constexpr float PreferredHeight = 320.0f;
    static void RegisterTemplate();
    void SetRewards() override;
    void OnBuyButtonClicked() override { StartTopUp(); }

    std::shared_ptr<Platform::SceneObject> _coinsParent;
    std::shared_ptr<Platform::UI::Text> _coinsAmount;
    std::shared_ptr<Platform::SceneObject> _ticketMinorParent;
    std::shared_ptr<Platform::UI::Text> _ticketMinorAmount;
    std::shared_ptr<Platform::SceneObject> _ticketMajorParent;
    std::shared_ptr<Platform::UI::Text> _ticketMajorAmount;
    std::shared_ptr<Platform::SceneObject> _plus1;
    std::shared_ptr<Platform::SceneObject> _plus2;

protected:
    // Whether a part counts as shown for the plus signs: its own flag here.
    virtual bool PartShown(const std::shared_ptr<Platform::SceneObject>& part) const;
};

// The ad-removal offers: shown like a group slot, but a part inside a hidden container counts as hidden.
class ShopNonConsumableSlot : public ShopGroupConsumableSlot {
public:
    static constexpr const char* NoAdTemplateKey = "ShopNoAdSlot";
    static constexpr const char* NoAdBundleTemplateKey = "ShopNoAdBundleSlot";
    static void RegisterTemplates();

protected:
    bool PartShown(const std::shared_ptr<Platform::SceneObject>& part) const override;
};

// A currency exchange: pays at once in game currency, flies the bought amount up and frees its button when
// the fly-up lands.
class ShopExchangeItem : public ShopSlotBase {
public:
    static constexpr const char* TemplateKey = "ShopExchangeItem";
    static void RegisterTemplate();
    void SetRewards() override;
    void OnBuyButtonClicked() override;

    std::shared_ptr<Platform::UI::Text> _rewardAmount;
    std::shared_ptr<VIDazedize::UI::Utils::CustomImage> _rewardImage;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnParticlesFinished(const Platform::ArgsPtr& args);
    void SetBuyInteractable(bool on);
};

} // namespace ZiBPlatform::UI::Shop
