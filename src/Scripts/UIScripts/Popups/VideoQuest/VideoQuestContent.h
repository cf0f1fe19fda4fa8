#pragma once

#include "Core/Managers/DailyMission/DailyMissionDtos.h"
#include "Core/Managers/EventManager/EventDelegates.h"
#include "Platform/Runtime/Decimal.h"
#include "Platform/Runtime/TimeSpan.h"
#include "Platform/Runtime/Vector2.h"
#include "Platform/Tasks/CancellationTokenSource.h"
#include "Platform/Tasks/Task.h"
#include "Scripts/UIScripts/CRM/DynamicCRMContent.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform::UI {
class Button;
class Image;
class Text;
} // namespace Platform::UI

namespace VIDazedize::UI::Managers::Popups {
class DailyMissionPopupDTO;
} // namespace VIDazedize::UI::Managers::Popups

namespace ZiBPlatform::UI::Utils {
class ProgressBar;
} // namespace ZiBPlatform::UI::Utils

namespace ZiBPlatform::UI::Popups::VideoQuest {

class VideoQuestMissionSlot;

// The video quest's ladder: a slot per rung with its prize, a bar up to the next rung, the countdown to the
// set's end and one button that collects every reached rung. A collect pays only what the backend paid: it
// sends the claim, waits for its outcome, and grants the prizes with their fly-ups after a success; a
// refused claim pays nothing and frees the button. Owned by its scene object; main thread only.
class VideoQuestContent : public CRM::DynamicCRMContent {
public:
    static constexpr const char* NoCollectableMissionLog =
        "Something went wrong with the video quest missions. There should be at least one mission to "
        "collect.";
    static constexpr const char* MultiMissionBannerText =
        "The more videos you watch,<br>the more prizes you get!";
    static constexpr const char* SingleMissionBannerText = "Watch videos to get<br>amazing rewards!";
    static constexpr const char* FinishedText = "FINISHED";
    static constexpr float CountdownSpacing = 0.6f;
    static constexpr float BalanceHeaderSeconds = 6.0f;
    static constexpr double GrantDelaySeconds = 0.5;

    // --- set on the template
    std::shared_ptr<Platform::SceneObject> _inProgressContainer;
    std::shared_ptr<Platform::SceneObject> _completedContainer;
    std::vector<std::shared_ptr<VideoQuestMissionSlot>> _videoQuestMissionSlots;
    std::shared_ptr<VideoQuestMissionSlot> _videoQuestSingleMissionSlot;
    std::shared_ptr<Platform::UI::Text> _totalTargetText;
    std::shared_ptr<Platform::UI::Text> _totalTargetTextCompleted;
    std::shared_ptr<Utils::ProgressBar> _progressBar;
    std::vector<std::shared_ptr<Platform::SceneObject>> _progressBarDividers;
    std::shared_ptr<Platform::UI::Image> _progressBarCompleteFill;
    std::shared_ptr<Platform::UI::Text> _topBannerText;
    std::shared_ptr<Platform::SceneObject> _footerTextContainer;
    std::shared_ptr<Platform::SceneObject> _timerSceneObject;
    std::shared_ptr<Platform::UI::Text> _timeLeftText;
    std::shared_ptr<Platform::UI::Button> _collectButton;
    std::shared_ptr<Platform::UI::Button> _continueButton;
    std::shared_ptr<Platform::UI::Button> _closeButtonCompleted;
    std::shared_ptr<Platform::UI::Button> _continueButtonCompleted;

    void ProcessFill(const VIDazedize::UI::IDynamicContent& contentData) override;
    void FillData(std::shared_ptr<VIDazedize::UI::Managers::Popups::DailyMissionPopupDTO> dto);
    void SetPopup(std::shared_ptr<VIDazedize::UI::Managers::Popups::PopupBase> popup) override;
    void RefreshUI();
    // Runs the collect button's press.
    void OnCollectButtonClick();

    const std::shared_ptr<VIDazedize::DailyMission::DailyMissionSetData>& SetData() const noexcept {
        return _dailyMissionSetData;
    }
    bool IsClaiming() const noexcept { return _claiming; }

    // The rung the bar climbs to: the one after the highest completed mission that is not the last, or 0.
    static int RungOf(const VIDazedize::DailyMission::DailyMissionSetData& set);
    // The bar's value for rung k: slotTops[i] is the local top edge of slot i, fillMin..fillMax the local
    // extent of the bar's fill.
    static float BarValue(const VIDazedize::DailyMission::DailyMissionSetData& set,
                          const std::vector<float>& slotTops, float fillMin, float fillMax);
    // The countdown's text for the time left: "FINISHED" at 0 or less, else hours (days counted in),
    // minutes and seconds in the colon form.
    static std::string CountdownText(Platform::TimeSpan timeLeft);
    // Mission is completed, its Collected present and false and its winnings valid.
    static bool IsCollectable(const VIDazedize::DailyMission::DailyMissionData& mission);

    std::string TypeName() const override { return "ZiBPlatform.UI.Popups.VideoQuest.VideoQuestContent"; }

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Grant {
        VIDazedize::Managers::Currencies::CurrencyType Currency;
        Platform::Decimal Amount;
        Platform::Vector2 Position;
    };

    void WireButtons();
    void ListenForUpdates(bool listen);
    void ListenForClaimOutcome(bool listen);
    void OnSetStateUpdated(const Platform::ArgsPtr& args);
    void OnClaimSucceeded(const Platform::ArgsPtr& args);
    void OnClaimFailed(const Platform::ArgsPtr& args);
    void CloseHostingPopup();
    void FillBarLater();
    void PlaceDividerLater(size_t index);
    static Platform::Task<> FillBar(std::weak_ptr<VideoQuestContent> weak, Platform::CancellationToken token);
    static Platform::Task<> PlaceDivider(std::weak_ptr<VideoQuestContent> weak, size_t index,
                                         Platform::CancellationToken token);
    static Platform::Task<> ClaimWinningCurrency(std::weak_ptr<VideoQuestContent> weak, Grant grant,
                                                 Platform::CancellationToken token);

    std::shared_ptr<VIDazedize::UI::Managers::Popups::DailyMissionPopupDTO> _dto;
    std::shared_ptr<VIDazedize::DailyMission::DailyMissionSetData> _dailyMissionSetData;
    std::weak_ptr<VIDazedize::UI::Managers::Popups::PopupBase> _hostingPopup;
    VIDazedize::Managers::EventListener _updateListener;
    VIDazedize::Managers::EventListener _claimSucceededListener;
    VIDazedize::Managers::EventListener _claimFailedListener;
    bool _listeningForUpdates = false;
    bool _claiming = false;
    bool _wired = false;
    Platform::CancellationTokenSource _destroyCancellation;
};

} // namespace ZiBPlatform::UI::Popups::VideoQuest
