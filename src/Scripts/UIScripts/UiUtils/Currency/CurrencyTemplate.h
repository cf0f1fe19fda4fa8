#pragma once

#include "Core/Managers/Currency/CurrencyType.h"
#include "Core/Managers/EventManager/EventComponent.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/Decimal.h"

#include <memory>

namespace Platform {
class SceneObject;
namespace UI {
class Image;
class Text;
} // namespace UI
} // namespace Platform

namespace VIDazedize::UI::Templates {

// A balance on screen: the currency's icon and its balance, read from the currencies manager when shown or
// switched and kept up with its change announcements while enabled. The popups set the currency they
// price in. Main thread only.
class CurrencyTemplate : public ::VIDazedize::Managers::EventComponent {
public:
    using CurrencyType = ::VIDazedize::Managers::Currencies::CurrencyType;

    static constexpr const char* TemplateKey = "CurrencyTemplate";
    // A small widget (icon and number) under `parent`, its centre `offset` from the parent's.
    static std::shared_ptr<CurrencyTemplate> Create(const std::shared_ptr<Platform::SceneObject>& parent,
                                                    float offsetX, float offsetY);

    // Shows that currency: reloads the icon and re-reads the balance.
    void SetCurrencyType(CurrencyType type);
    CurrencyType currencyType() const noexcept { return _currencyType; }
    void UpdateIconImage();
    // Asks the currencies manager for the balance and shows it.
    void UpdateCurrencyValue();
    void SetCurrencyText(const Platform::Decimal& value);

    std::shared_ptr<Platform::UI::Text> _currencyText;
    std::shared_ptr<Platform::UI::Image> _image;

protected:
    void OnEnable() override;
    void RegisterEventDTOs() override;

private:
    void OnBalanceChanged(const Platform::ArgsPtr& args);

    CurrencyType _currencyType = CurrencyType::PlayMoneyCoins;
};

} // namespace VIDazedize::UI::Templates
