#pragma once

#include "Core/Managers/Currency/CurrencyType.h"
#include "Core/Managers/EventManager/EventComponent.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Decimal.h"
#include "Platform/Runtime/Value.h"
#include "Platform/Runtime/Vector3.h"
#include "Scripts/UIScripts/UiUtils/Currency/CurrencyTextTemplate.h"

#include <memory>

namespace Platform {
class Camera;
class SceneObject;
namespace UI {
class Button;
} // namespace UI
} // namespace Platform

namespace VIDazedize::UI::Utils {
class CustomImage;
} // namespace VIDazedize::UI::Utils

namespace VIDazedize::UI::Templates {

// A balance on screen: the currency's icon and its balance, read from the currencies manager when shown or
// switched and kept up with its change announcements while enabled. While a reward is paid the widget can
// be frozen: it then ignores the announcements and shows only the running values a fly-up pushes, until the
// fly-up unfreezes it or, at the latest, until more than five seconds after the last freeze. Its icon is the
// landing point of the currency's fly-ups while it is enabled. Main thread only.
class CurrencyTemplate : public ::VIDazedize::Managers::EventComponent {
public:
    using CurrencyType = ::VIDazedize::Managers::Currencies::CurrencyType;

    static constexpr const char* TemplateKey = "CurrencyTemplate";
    // Longest freeze, in seconds, before the widget unfreezes itself.
    static constexpr double MaxFrozenTime = 5.0;

    // A small widget (icon and number) under `parent`, its centre `offset` from the parent's; with
    // `withShopButton` a press on it opens the shop of its currency.
    static std::shared_ptr<CurrencyTemplate> Create(const std::shared_ptr<Platform::SceneObject>& parent,
                                                    float offsetX, float offsetY,
                                                    bool withShopButton = false);

    std::string TypeName() const override { return "VIDazedize.UI.Templates.CurrencyTemplate"; }

    // Shows that currency: reloads the icon, re-reads the balance and registers its bus records again.
    void SetCurrencyType(CurrencyType type);
    CurrencyType currencyType() const noexcept { return _currencyType; }
    void UpdateIconImage();
    // Asks the currencies manager for the balance and shows it.
    void UpdateCurrencyValue();
    void SetCurrencyText(const Platform::Decimal& value);
    // "Payments.Trigger_OpenShop" with the widget's currency.
    void OnShopBtnPressed();
    // Unfreezes and re-reads the balance.
    void OnUnFreezeUIUpdate();
    bool IsFrozen() const noexcept { return _autoBalanceUpdatingDisabled; }

    // Offered to other code; nothing in the game calls them.
    Platform::Value GetTarget(const Platform::ArgsPtr& args);
    Platform::Value GetTargetPixelCoordinates(const Platform::ArgsPtr& args);
    void AssignAsActiveCurrencyTarget(const Platform::ArgsPtr& args);
    void SetFakeUserResourceValue(const Platform::ArgsPtr& args);
    void AssignParticleTargetEvent(const std::string& name);
    void RemoveParticleTargetEvent(const std::string& name);

    std::shared_ptr<CurrencyTextTemplate> _currencyText;
    std::shared_ptr<::VIDazedize::UI::Utils::CustomImage> _image;
    std::shared_ptr<Platform::UI::Button> _button;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void RegisterEventDTOs() override;

private:
    void OnBalanceChanged(const Platform::ArgsPtr& args);
    void CheckIfBalanceShouldDisable(const Platform::ArgsPtr& args);
    void OnDisableAutoBalanceUpdate(const Platform::ArgsPtr& args);
    void OnEnabledAutoBalanceUpdate(const Platform::ArgsPtr& args);
    void OutOfSyncBalanceIncrement(const Platform::ArgsPtr& args);
    void Freeze();
    void RegisterAgain();
    void AnnounceAttractor(bool enabled);

    CurrencyType _currencyType = CurrencyType::PlayMoneyCoins;
    std::shared_ptr<Platform::Camera> _cameraMain;
    bool _autoBalanceUpdatingDisabled = false;
    Platform::DateTime _timeThatAutoBalanceUpdatingWasDisabled;
};

} // namespace VIDazedize::UI::Templates
