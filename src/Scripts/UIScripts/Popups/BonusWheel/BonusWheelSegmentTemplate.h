#pragma once

#include "Core/Managers/Currency/CurrencyType.h"
#include "Platform/Runtime/Color.h"
#include "Platform/Runtime/Decimal.h"
#include "Platform/Scene/Cloneable.h"
#include "Platform/Scene/Component.h"

#include <memory>
#include <optional>
#include <string>

namespace Platform {
class Sequence;
class Tween;
namespace UI {
class Image;
class Text;
class UIShineEffect;
} // namespace UI
} // namespace Platform

namespace VIDazedize::UI::Utils {
class CustomImage;
}

namespace VIDazedize::UI::Templates {

// One segment's data: the amount and the currency it pays.
struct BonusWheelSegmentTemplateDTO {
    Platform::Decimal RewardValue;
    ::VIDazedize::Managers::Currencies::CurrencyType CurrencyType =
        ::VIDazedize::Managers::Currencies::CurrencyType::PlayMoneyCoins;
};

// One segment of the bonus wheel: its background, amount, currency icon and the glow that flashes and
// blinks over it, with a shine effect on its object. Copied per segment by the wheel; main thread only.
class BonusWheelSegmentTemplate : public Platform::Cloneable<BonusWheelSegmentTemplate, Platform::Component> {
public:
    static constexpr Platform::Color DefaultLightColor{1.0f, 0.95f, 0.58f, 0.75f};
    static constexpr Platform::Color DefaultDarkColor{0.0f, 0.0f, 0.0f, 0.5f};
    // The flash's length in seconds.
    static constexpr float WinningAnimationSeconds = 0.75f;

    void Initialize(int index, const std::string& sprite, const BonusWheelSegmentTemplateDTO& dto);
    void Dispose();
    // Flashes the glow three times and leaves it lit, the shine sweeping; the flash's length.
    float PlayWinningSegmentAnimation();
    // A paused sequence: the glow lights in fadeTime, holds `delay`, and darkens in fadeTime.
    std::shared_ptr<Platform::Sequence> BlinkSegment(float fadeTime, float delay);

    bool Initialized() const noexcept { return _index.has_value(); }
    std::optional<int> Index() const noexcept { return _index; }

    // The template's parts, set by its builder.
    std::shared_ptr<Platform::UI::Image> _image;
    std::shared_ptr<Platform::UI::Text> _rewardText;
    std::shared_ptr<Utils::CustomImage> _rewardImage;
    std::shared_ptr<Platform::UI::Image> _glow;
    Platform::Color _lightColor = DefaultLightColor;
    Platform::Color _darkColor = DefaultDarkColor;

    void OnDisable() override;
    void AfterClone(const Platform::CloneMap& map) override;
    void Reset();

private:
    std::shared_ptr<Platform::Tween> GlowTo(Platform::Color color, float duration);
    Platform::UI::UIShineEffect* Shine() const;

    std::optional<int> _index;
};

} // namespace VIDazedize::UI::Templates
