#pragma once

#include "Core/Managers/UI/Elements/ScreenBase.h"
#include "Core/Managers/UI/ScreensManager.h"
#include "Platform/Tasks/CancellationTokenSource.h"
#include "Platform/Tasks/Task.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform {
class SceneObject;
class Transform;
namespace UI {
class Button;
class Image;
class ScrollRect;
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

namespace ZiBPlatform::UI::Lobby {
class LobbyBottomBar;
} // namespace ZiBPlatform::UI::Lobby

namespace ZiBPlatform::UI::Modular {
class AdBannerCloseBtn;
} // namespace ZiBPlatform::UI::Modular

namespace ZiBPlatform::UI::Screens {

class ShopScreenDTO;

// The lobby's full shop ("ShopScreen"): every shop offer in its group (single packs, bundles, ad removal,
// exchanges) in a vertical scroll view that can bring one currency's offers, or the exchanges, into view.
// Main thread only.
class ShopScreen : public VIDazedize::UI::Managers::Screens::ScreenBase {
public:
    static constexpr const char* TemplateKey = "ShopScreen";
    static constexpr int FramesBeforeFocus = 5;
    static constexpr float FocusScrollSeconds = 0.2f;
    static void RegisterTemplate();

    void Initialize(const Platform::ArgsPtr& args) override;
    void HandleUpdatedDTO(const std::shared_ptr<VIDazedize::UI::Managers::UIElementDTO>& updatedDTO) override;
    void RefreshShopItems();
    void RefreshShopItems(const Platform::ArgsPtr& args);

    const std::vector<std::shared_ptr<Shop::ShopSlotBase>>& ShopItems() const noexcept { return _shopItems; }
    const std::shared_ptr<ShopScreenDTO>& ShopDTO() const noexcept { return _shopDTO; }
    // Ends when the focus scroll started last has ended.
    bool FocusScrollRunning() const noexcept { return _focusRuns > 0; }

    std::shared_ptr<Platform::UI::ScrollRect> _scrollRect;
    std::shared_ptr<Lobby::LobbyBottomBar> _bottomBar;
    // The game's own close button over the banner.
    std::shared_ptr<Modular::AdBannerCloseBtn> _adBannerCloseBtn;
    std::shared_ptr<Platform::UI::Image> _themeBG;
    std::shared_ptr<Platform::SceneObject> _inAnimationObj;
    std::string _shopConsumableSlotTemplate;
    std::string _exchangeSlotTemplate;
    std::string _noAdSlotTemplate;
    std::string _noAdBundleSlotTemplate;
    std::string _groupConsumableSlotTemplate;
    // The preferred height of the group template's layout element.
    float _groupConsumableSlotHeight = 0.0f;
    std::shared_ptr<Platform::SceneObject> _singleConsumableGroup;
    std::shared_ptr<Platform::SceneObject> _exchangeGroup;
    std::shared_ptr<Platform::SceneObject> _noAdGroup;
    std::shared_ptr<Platform::SceneObject> _groupConsumableGroup;

protected:
    void OnEnable() override;
    void OnDestroy() override;
    void RegisterEventDTOs() override;

private:
    static Platform::Task<> AnimateToFocusedCurrency(std::weak_ptr<ShopScreen> screen,
                                                     Platform::CancellationToken token);
    void StartFocusScroll();
    void CreateShopSlotItem(const std::shared_ptr<VIDazedize::Payments::TopUpOption>& topUpOption,
                            const std::shared_ptr<Platform::SceneObject>& parent,
                            const std::string& slotTemplate);
    static void HideUnusedGroups(const std::shared_ptr<Platform::SceneObject>& group);
    std::shared_ptr<Shop::ShopSlotBase> FocusTarget() const;
    void OnBlockStatusChanged(const Platform::ArgsPtr& args);
    void OnBannerAdDisplayed(const Platform::ArgsPtr& args);

    std::shared_ptr<VIDazedize::Settings::PaymentsSettingsBase> _paymentsSettings;
    std::vector<std::shared_ptr<Shop::ShopSlotBase>> _shopItems;
    std::shared_ptr<ShopScreenDTO> _shopDTO;
    Platform::CancellationTokenSource _lifetime;
    int _focusRuns = 0;
};

} // namespace ZiBPlatform::UI::Screens
