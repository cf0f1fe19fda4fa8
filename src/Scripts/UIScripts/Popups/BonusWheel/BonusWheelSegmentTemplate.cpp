/*
 * Fills and animates one wheel segment's view. Initialize puts the index, sprite, amount and icon
 * on the parts and darkens the glow; the flash and the blink then move only the glow's colour,
 * through GlowTo. Every tween made here is targeted at the segment's transform, and that shared
 * target is what lets Dispose and OnDisable stop them with one Kill.
 */
#include "Scripts/UIScripts/Popups/BonusWheel/BonusWheelSegmentTemplate.h"

#include "Core/UI/CustomImage.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tween/Tween.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIShineEffect.h"
#include "Scripts/Util/StringCustomFormats.h"

#include <fmt/format.h>

namespace VIDazedize::UI::Templates {

// Looked up afresh on each call and null once the effect is destroyed, so callers test the result
// instead of holding a pointer.
Platform::UI::UIShineEffect* BonusWheelSegmentTemplate::Shine() const {
    auto shine = GetComponent<Platform::UI::UIShineEffect>();
    return shine && !shine->IsDestroyed() ? shine.get() : nullptr;
}

void BonusWheelSegmentTemplate::Reset() {
    _image = GetComponent<Platform::UI::Image>();
}

void BonusWheelSegmentTemplate::Initialize(int index, const std::string& sprite,
                                           const BonusWheelSegmentTemplateDTO& dto) {
    _index = index;
    if (_image) {
        _image->SetSprite(sprite);
    }
    if (_rewardText) {
        _rewardText->SetText(fmt::format("x{0}", dto.RewardValue.ToInt32()));
    }
    if (_rewardImage) {
        const std::string key =
            ::VIDazedize::Utils::StringCustomFormats::GetCurrencyIconAssetKey(dto.CurrencyType);
        // With no icon key for the currency, the image keeps the picture it already has.
        if (!key.empty()) {
            _rewardImage->LoadSprite(key);
        }
    }
    if (_glow) {
        _glow->SetColor(_darkColor);
    }
}

void BonusWheelSegmentTemplate::Dispose() {
    _index.reset();
    if (_glow) {
        _glow->SetColor(_darkColor);
    }
    Platform::Tweens::Kill(&transform());
}

void BonusWheelSegmentTemplate::OnDisable() {
    if (auto* shine = Shine()) {
        shine->Stop(true);
    }
    Platform::Tweens::Kill(&transform());
}

// Without a glow it returns an empty tween of the same length, so the sequences built from it keep
// their timing.
std::shared_ptr<Platform::Tween> BonusWheelSegmentTemplate::GlowTo(Platform::Color color, float duration) {
    auto glow = _glow;
    if (!glow) {
        return Platform::Tweens::Float(0.0f, 1.0f, duration, [](float) {})->SetTarget(&transform());
    }
    return Platform::Tweens::To<Platform::Color>(
               *glow, [glow] { return glow->color(); }, [glow](Platform::Color c) { glow->SetColor(c); },
               color, duration)
        ->SetTarget(&transform());
}

// The steps add up to 0.1 + 0.05 + 0.1 + 0.15 + 0.05 + 0.1 + 0.15 + 0.05 = 0.75 s, which must stay
// equal to WinningAnimationSeconds when one changes.
float BonusWheelSegmentTemplate::PlayWinningSegmentAnimation() {
    if (auto* shine = Shine()) {
        shine->Stop(true);
    }
    auto sequence = Platform::Tweens::Sequence();
    sequence->AppendInterval(0.1f);
    sequence->Append(GlowTo(_lightColor, 0.05f));
    sequence->AppendInterval(0.1f);
    sequence->Append(GlowTo(_darkColor, 0.15f));
    sequence->Append(GlowTo(_lightColor, 0.05f));
    sequence->AppendInterval(0.1f);
    sequence->Append(GlowTo(_darkColor, 0.15f));
    sequence->Append(GlowTo(_lightColor, 0.05f));
    sequence->SetTarget(&transform());
    if (auto* shine = Shine()) {
        shine->Play(true);
    }
    return sequence->Duration();
}

// Lasts twice fadeTime plus delay: 0.08 and 0.15 give 0.31 s. It stands still until the caller
// starts it.
std::shared_ptr<Platform::Sequence> BonusWheelSegmentTemplate::BlinkSegment(float fadeTime, float delay) {
    auto sequence = Platform::Tweens::Sequence();
    sequence->Append(GlowTo(_lightColor, fadeTime));
    sequence->AppendInterval(delay);
    sequence->Append(GlowTo(_darkColor, fadeTime));
    sequence->SetTarget(&transform());
    sequence->Pause();
    return sequence;
}

// A copied segment must point at its own parts, or it would write into the template's.
void BonusWheelSegmentTemplate::AfterClone(const Platform::CloneMap& map) {
    Cloneable::AfterClone(map);
    map.Remap(_image);
    map.Remap(_rewardText);
    map.Remap(_rewardImage);
    map.Remap(_glow);
}

} // namespace VIDazedize::UI::Templates
