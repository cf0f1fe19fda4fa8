#pragma once

#include "Core/Managers/Currency/CurrencyType.h"
#include "Platform/Scene/Component.h"
#include "Platform/UI/Text.h"

#include <memory>
#include <string>

namespace VIDazedize {

// Switches the text on its object to the font and material of a currency: coins, minor tickets and major
// tickets each have a pair; other currencies leave the text as it is. The pairs are the template's data over
// the packaged fonts. Owned by its scene object; main thread only.
class CurrencyFont : public Platform::Component {
public:
    using CurrencyType = ::VIDazedize::Managers::Currencies::CurrencyType;

    std::string TypeName() const override { return "VIDazedize.CurrencyFont"; }

    // `isBonusCash` has no effect.
    void SetCurrencyType(CurrencyType currency, bool isBonusCash);

    Platform::UI::FontAsset _coinsFont{"DejaVuSans-Bold", true};
    Platform::UI::FontMaterial _coinsFontMaterial{"Coins", Platform::Color(1.0f, 0.827f, 0.302f)};
    Platform::UI::FontAsset _ticketMinorFont{"DejaVuSans-Bold", true};
    Platform::UI::FontMaterial _ticketMinorFontMaterial{"Minor", Platform::Color(0.498f, 0.831f, 1.0f)};
    Platform::UI::FontAsset _ticketMajorFont{"DejaVuSans-Bold", true};
    Platform::UI::FontMaterial _ticketMajorFontMaterial{"Major", Platform::Color(0.843f, 0.482f, 1.0f)};

protected:
    void Awake() override;

private:
    std::shared_ptr<Platform::UI::Text> _textField;
};

} // namespace VIDazedize
