#pragma once

#include "Core/Managers/UI/Elements/PopupBase.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Tasks/CancellationTokenSource.h"
#include "Platform/Tasks/Task.h"

#include "TGDataAccess/Models/FeaturePrize.h"

#include <memory>
#include <vector>

namespace Platform::UI {
class Button;
} // namespace Platform::UI

namespace ZiBPlatform {
class RewardContainer;
}

namespace ZiBPlatform::CRM::Pachinko {

class PachinkoJourneyCompletedPopupDto;

// "PachinkoJourneyCompletedPopup", opened by the journey manager once the last level is won: its claim pays
// the last level's prize and, a second later, the grand prize, each with fly-ups from its widget, and the
// popup closes half a second after the first grand-prize fly-up lands. Closing it tells the journey manager
// ("PlatformEvents.Journey.Trigger_LevelCompleted" with no level), which then shows the journey popup.
// Main thread only; its waits end with the popup.
class PachinkoJourneyCompletedPopup : public VIDazedize::UI::Managers::Popups::PopupBase {
public:
    static constexpr const char* TemplateKey = "PachinkoJourneyCompletedPopup";
    static constexpr double GrandPrizeDelaySeconds = 1.0;
    static constexpr double CloseDelaySeconds = 0.5;
    static constexpr double BalanceHeaderWaitSeconds = 0.3;
    static constexpr float BalanceHeaderSeconds = 6.0f;

    // --- set on the template
    std::shared_ptr<RewardContainer> _levelRewards;
    std::shared_ptr<RewardContainer> _finalReward;
    std::shared_ptr<Platform::UI::Button> _claimBtn;

    void Initialize(const Platform::ArgsPtr& args) override;
    void Dispose() override;
    void OnClaimButtonClick();

    bool ClaimingPrizes() const noexcept { return _claimingPrizes; }
    bool AllParticlesFinished() const noexcept { return _allParticlesFinished; }

    std::string TypeName() const override { return "ZiBPlatform.CRM.Pachinko.PachinkoJourneyCompletedPopup"; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static Platform::Task<> Claim(std::weak_ptr<PachinkoJourneyCompletedPopup> weakSelf,
                                  Platform::CancellationToken token);
    static Platform::Task<> FlyUps(std::weak_ptr<PachinkoJourneyCompletedPopup> weakSelf,
                                   std::vector<TGDataAccess::Models::FeaturePrize> prizes,
                                   std::shared_ptr<RewardContainer> from, bool updateOnComplete,
                                   bool grandPrize, Platform::CancellationToken token);
    static Platform::Task<> CloseSoon(std::weak_ptr<PachinkoJourneyCompletedPopup> weakSelf,
                                      Platform::CancellationToken token);
    void OnGrandPrizeFlyUpFinished();

    bool _claimingPrizes = false;
    bool _claimStarted = false;
    std::shared_ptr<PachinkoJourneyCompletedPopupDto> _pachinkoDto;
    bool _allParticlesFinished = false;
    Platform::CancellationTokenSource _lifetime;
};

} // namespace ZiBPlatform::CRM::Pachinko
