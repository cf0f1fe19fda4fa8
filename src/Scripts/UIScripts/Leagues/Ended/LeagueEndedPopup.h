#pragma once

#include "Core/Managers/UI/Elements/PopupBase.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Tasks/CancellationTokenSource.h"
#include "Platform/Tasks/Task.h"

#include <memory>
#include <string>

namespace Platform::UI {
class Button;
class Text;
} // namespace Platform::UI

namespace ZiBPlatform {
class RewardContainer;
} // namespace ZiBPlatform

namespace ZiBPlatform::Managers {
class LeagueEndedDTO;
} // namespace ZiBPlatform::Managers

namespace ZiBPlatform::UI::Leagues {

class LeagueInfoHeader;

// The end of a weekly league ("LeagueEndedPopup"): the final place as an ordinal, promoted, relegated or
// staying, the ended and the next league, and the prizes. "Claim" asks the weekly league service to pay and
// end the league, then flies each prize from its reward group; "Continue" (no prizes) ends the league the
// same way. The popup closes once, on the first completed fly-up, a refused claim or "Continue", and only
// then tells the service ("Trigger_CloseLeagueEndedPopup"), so the service's end flow finishes once.
// Main thread only; the claim's waits end with the popup.
class LeagueEndedPopup : public VIDazedize::UI::Managers::Popups::PopupBase {
public:
    static constexpr const char* TemplateKey = "LeagueEndedPopup";
    static constexpr const char* PromotionText =
        "CONGRATULATIONS!\nYou finished <color=#ff7654>{0}</color>!\nYou ranked up to the";
    static constexpr const char* DefaultText =
        "Try Again!\nYou finished <color=#ff7654>{0}</color>\nYou'll stay in the";
    static constexpr const char* RelegationText =
        "Better luck next time!\nYou finished <color=#ff7654>{0}\nYou've been demoted to the</color>";
    static constexpr const char* ClaimText = "Claim";
    static constexpr const char* ContinueText = "Continue";
    static constexpr float BalanceHeaderSeconds = 6.0f;
    static constexpr float FlyUpTextJump = 100.0f;

    static void RegisterTemplate();

    void Initialize(const Platform::ArgsPtr& args) override;
    void ClaimPrize();
    void ClosePopupFromParticles(const Platform::ArgsPtr& args);
    static std::string GetOrdinalSuffix(int num);
    // The body text for the place and zones.
    static std::string BodyText(int position, bool promoted, bool relegated);

    const std::shared_ptr<LeagueInfoHeader>& CurrentLeagueInfo() const noexcept { return _currentLeagueInfo; }
    const std::shared_ptr<LeagueInfoHeader>& NextLeagueInfo() const noexcept { return _nextLeagueInfo; }
    const std::shared_ptr<Platform::UI::Text>& BodyTextLabel() const noexcept { return _bodyText; }
    const std::shared_ptr<Platform::UI::Text>& CtaText() const noexcept { return _ctaText; }
    const std::shared_ptr<Platform::UI::Button>& CtaButton() const noexcept { return _ctaButton; }
    const std::shared_ptr<RewardContainer>& Prize() const noexcept { return _prize; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static Platform::Task<> RunClaim(std::weak_ptr<LeagueEndedPopup> weakSelf,
                                     Platform::CancellationToken token);
    // Closes the popup and tells the service, once per show.
    void CloseOnce();

    std::shared_ptr<LeagueInfoHeader> _currentLeagueInfo;
    std::shared_ptr<LeagueInfoHeader> _nextLeagueInfo;
    std::shared_ptr<Platform::UI::Text> _bodyText;
    std::shared_ptr<Platform::UI::Text> _ctaText;
    std::shared_ptr<RewardContainer> _prize;
    std::shared_ptr<Platform::UI::Button> _ctaButton;
    std::shared_ptr<Managers::LeagueEndedDTO> _leagueDTO;
    bool _claiming = false;
    bool _closed = false;
    Platform::CancellationTokenSource _lifetime;
};

} // namespace ZiBPlatform::UI::Leagues
