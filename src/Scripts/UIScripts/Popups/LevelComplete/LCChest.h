#pragma once

#include "Core/Managers/Currency/CurrencyType.h"
#include "Platform/Runtime/Decimal.h"
#include "Platform/Runtime/Event.h"
#include "Platform/Scene/Component.h"
#include "Platform/Tasks/CancellationTokenSource.h"
#include "Platform/Tasks/Task.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform {
class Material;
class SceneObject;
class Sequence;
class TweenAnimation;
namespace UI {
class Button;
class Image;
class RectTransform;
class Text;
} // namespace UI
} // namespace Platform

namespace ZiBPlatform::UI::Utils {
class ProgressBar;
}

namespace ZiBPlatform::UI::Popups {

class LevelCompleteDto;

// The level-complete popup's chest panel: the streak towards the next level chest with its bar and, when
// the target is reached, a jiggling chest that the popup's claim opens and whose currency flies into the
// balance. The streak and the claim belong to the level reward manager, asked over the bus.
// Lives as long as the popup's instance, across shows. Main thread only.
class LCChest : public Platform::Component {
public:
    static constexpr float BarDelaySeconds = 0.5f;
    static constexpr float BarSeconds = 0.25f;
    static constexpr float BalanceHeaderSeconds = 6.0f;
    static constexpr double ClaimDelaySeconds = 0.5;

    // Every show, before the other panels.
    void Initialize(const LevelCompleteDto& dto);
    bool CanClaimChest() const noexcept { return _canClaimChest; }
    // Claims, opens and flies the reward; ends in
    // "PlatformEvents.LevelChest.Trigger_LevelChestParticlesFinished" (raised by the fly-up) or in
    // FailedToDisplayChest.
    void ClaimChest();
    void Cleanup();
    void SkipAnimation();

    Platform::Event<> FailedToDisplayChest;

    // --- set on the template
    std::shared_ptr<Platform::TweenAnimation> _chestJiggleAnimation;
    std::shared_ptr<Platform::UI::RectTransform> _chestContainer;
    std::shared_ptr<Platform::UI::Image> _chestLid;
    std::string _chestLidOpen;
    std::string _chestLidClosed;
    std::vector<std::shared_ptr<Platform::SceneObject>> _chestOpenFX;
    std::shared_ptr<Platform::UI::Button> _skipAnimationButton;
    std::shared_ptr<Platform::UI::Text> _progressText;
    std::shared_ptr<Utils::ProgressBar> _progressBar;
    std::vector<std::shared_ptr<Platform::SceneObject>> _chestReadyFX;
    std::shared_ptr<Platform::Material> _greenGlowMat;

    const std::shared_ptr<Platform::Sequence>& ChestOpenSequence() const noexcept {
        return _chestOpenSequence;
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void PrepareOpenSequence();
    void OpenLid();
    void FlyUpReward();
    static Platform::Task<> ClaimAsync(std::shared_ptr<LCChest> self, Platform::CancellationToken token);

    bool _canClaimChest = false;
    std::shared_ptr<Platform::Sequence> _chestOpenSequence;
    // The reward of the claim under way, read by the fly-up.
    Platform::Decimal _rewardAmount;
    VIDazedize::Managers::Currencies::CurrencyType _rewardType{};
    Platform::CancellationTokenSource _destroyCancellation;
};

} // namespace ZiBPlatform::UI::Popups
