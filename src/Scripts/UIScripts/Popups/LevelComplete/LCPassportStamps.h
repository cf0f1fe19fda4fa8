#pragma once

#include "Platform/Scene/Component.h"
#include "Platform/Tasks/CancellationTokenSource.h"
#include "Platform/Tasks/Task.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform {
class Material;
class ParticleSystem;
class SceneObject;
namespace UI {
class RectTransform;
} // namespace UI
} // namespace Platform

namespace VIDazedize::UI::Utils {
class CustomImage;
}

namespace TGDataAccess::Models {
class Theme;
}

namespace ZiBPlatform {
class RewardContainer;
}

namespace ZiBPlatform::UI::Utils {
class ProgressBar;
}

namespace ZiBPlatform::UI::Popups {

class LevelCompleteDto;

// The level-complete popup's passport panel: the current theme's stamp places along a bar. A level that
// earns a stamp stamps its place with an animation; the theme's last stamp fills the bar and shows the
// theme's end prizes, which the popup's claim pays. The player's first stamp ever opens the passport
// tutorial, which is only marked as due when that stamp's animation, which pushes it, is going to run. Shows
// one stamp place per stamp level of the theme. Hidden in replay mode. The theme manager answers for the
// stamps and the prize over the bus.
// Main thread only.
class LCPassportStamps : public Platform::Component {
public:
    static constexpr const char* BlankStampKey = "stamp_blank";
    static constexpr float BalanceHeaderSeconds = 6.0f;

    // Everything up to its last one-frame wait runs before it returns, so the two flags are set then.
    void Initialize(const LevelCompleteDto& dto);
    bool CanClaimPassportPrize() const noexcept { return _canClaimPassportPrize; }
    bool ShowPassportTutorial() const noexcept { return _showPassportTutorial; }
    Platform::Task<> ClaimPassportPrize();
    void Cleanup() {}

    // The asset of place i: the theme's stamp picture of that place ("{0}_passportStamp_0{1}"), the generic
    // one when the theme's is not available, stamp 1 when the order has no entry for the place.
    static std::string StampAssetKey(const TGDataAccess::Models::Theme& theme, int place);
    // The bar value of a place at local x on a bar `width` wide centred on 0.
    static float BarValueAt(float x, float width);

    // --- set on the template
    std::shared_ptr<Platform::SceneObject> _passportContainer;
    std::shared_ptr<Platform::SceneObject> _passportProgressGroup;
    std::shared_ptr<Platform::SceneObject> _passportPrizeGroup;
    std::shared_ptr<RewardContainer> _passportRewards;
    std::shared_ptr<Platform::UI::RectTransform> _passportPrizeVisualsGroup;
    std::shared_ptr<Platform::SceneObject> _passportPrizeConfetti;
    std::vector<std::shared_ptr<VIDazedize::UI::Utils::CustomImage>> _stampImages;
    std::shared_ptr<Platform::SceneObject> _stampImageDupesContainer;
    std::vector<std::shared_ptr<VIDazedize::UI::Utils::CustomImage>> _stampImageDupes;
    std::shared_ptr<Utils::ProgressBar> _passportProgressBar;
    std::shared_ptr<Platform::UI::RectTransform> _particleExplosion;
    std::shared_ptr<Platform::Material> _greenGlowMat;

    bool FinalStampPlayed() const noexcept { return _finalStampPlayed; }

protected:
    void OnDestroy() override;

private:
    // One stamp place (and overlay copy) per stamp level of the theme, spread evenly along the bar: the
    // template's places are copied for a theme with more, and places beyond the theme's count hide.
    void LayOutPlaces(int count);
    void StampingPage();
    void StaticPage();
    void AnimateNewStamp(int place, float from, float fill, bool lastOfPage);
    void PlayStampingEffect();
    void OnStampLanded();
    void CheckPassportTutorial();
    void SetUpEndPrize();
    void ShowParticleExplosion(bool show, bool play);
    float PlaceX(int place) const;
    float BarWidth() const;
    static Platform::Task<> RefreshLayoutNextFrame(std::shared_ptr<LCPassportStamps> self,
                                                   Platform::CancellationToken token);
    static Platform::Task<> PushTutorialLater();
    static Platform::Task<> ClaimAsync(std::shared_ptr<LCPassportStamps> self,
                                       Platform::CancellationToken token);

    bool _canClaimPassportPrize = false;
    bool _showPassportTutorial = false;
    bool _finalStampPlayed = false;
    int _awarded = 0;
    std::shared_ptr<TGDataAccess::Models::Theme> _theme;
    Platform::CancellationTokenSource _destroyCancellation;
};

} // namespace ZiBPlatform::UI::Popups
