#pragma once

#include "Core/Payments/TopUpBonus.h"
#include "Platform/Runtime/Color.h"
#include "Platform/Scene/Component.h"
#include "Platform/Tasks/CancellationTokenSource.h"
#include "Platform/Tasks/Task.h"
#include "Scripts/CRMs/Pachinko/PachinkoGameplayLandingZone.h"

#include <functional>
#include <memory>
#include <string>

namespace Platform {
class ParticleSystem;
class Tween;
namespace UI {
class Image;
class Text;
} // namespace UI
} // namespace Platform

namespace ZiBPlatform {
class RewardContainer;
}

namespace ZiBPlatform::CRM::Pachinko {

// One bucket of the pachinko screen: its prize, and how many balls it holds out of how many it needs.
// Each ball blinks it; the ball that fills it pays the prize (through the reward widget, which credits it
// and flies it to the balance) and starts it again from 0, so the board reads 0 right after that ball.
// Owned by its scene object; main thread only.
class PachinkoLandingZone : public Platform::Component, public IPachinkoBucketView {
public:
    using ClaimCallback = std::function<void(PachinkoLandingZone&)>;

    static constexpr const char* ProgressFormat = "{0}/{1}";
    // How long the count keeps its pulse after a ball.
    static constexpr double PulseHoldSeconds = 1.0;

    // --- set on the template
    std::shared_ptr<RewardContainer> _rewardContainer;
    std::shared_ptr<Platform::UI::Text> _progressText;
    std::shared_ptr<Platform::UI::Image> _triangle;
    std::shared_ptr<Platform::UI::Image> _glow;
    std::shared_ptr<Platform::ParticleSystem> _particles;

    void Initialize(int bucketIndex, const VIDazedize::Payments::TopUpBonus& topUpBonus, int target,
                    int progress, ClaimCallback claimCallback);
    // One ball more; pays when the bucket is full. Returns at once.
    void IncrementProgress() override;
    void ClaimReward();

    int Progress() const override { return _progress; }
    int BucketIndex() const override { return _bucketIndex; }
    int Target() const noexcept { return _target; }
    const VIDazedize::Payments::TopUpBonus& Rewards() const noexcept { return _topUpBonus; }
    std::string ProgressText() const;
    // A payment of this bucket is still on its way to the balance.
    bool PaymentPending() const;

    std::string TypeName() const override { return "ZiBPlatform.CRM.Pachinko.PachinkoLandingZone"; }

protected:
    void OnDestroy() override;

private:
    static Platform::Task<> HoldPulse(std::weak_ptr<PachinkoLandingZone> weakSelf,
                                      Platform::CancellationToken token);
    void SetProgressText(bool animate);
    void Blink();

    int _bucketIndex = 0;
    int _target = 10;
    int _progress = 0;
    Platform::Color _triColor = Platform::Color::white();
    std::shared_ptr<Platform::Tween> _numberPulse;
    ClaimCallback _claimCallback;
    VIDazedize::Payments::TopUpBonus _topUpBonus;
    Platform::CancellationTokenSource _destroyed;
};

} // namespace ZiBPlatform::CRM::Pachinko
