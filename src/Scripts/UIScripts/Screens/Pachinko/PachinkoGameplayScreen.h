#pragma once

#include "Core/Managers/Currency/CurrencyType.h"
#include "Core/Managers/UI/Elements/ScreenBase.h"
#include "Core/Managers/UI/ScreensManager.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/Value.h"
#include "Platform/Tasks/CancellationTokenSource.h"
#include "Platform/Tasks/Task.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform {
class SceneObject;
namespace UI {
class Button;
class Image;
class RectTransform;
class Text;
} // namespace UI
} // namespace Platform

namespace VIDazedize::Settings {
class PachinkoSettingsBase;
}

namespace ZiBPlatform::Managers {
class PachinkoGameplayContainerManager;
}

namespace ZiBPlatform::CRM::Pachinko {
class PachinkoLandingZone;
}

namespace ZiBPlatform::UI::Utils {
class TweenedValue;
}

namespace ZiBPlatform::UI::Screens {

class PachinkoGameplayScreenDTO;

// One pachinko machine ("PachinkoGameplayScreen" for a Silver machine, "PachinkoGoldGameplayScreen" for a
// Gold one): its board with a bucket view per landing zone, the ball balance, a button that drops the
// cheapest bucket's ball count and one that drops every ball, the first-time guidance and the close
// button. Balls are taken from the balance when they are released; the board counts them into the
// buckets, which pay as they fill. When the balls have all landed and none are left, the screen offers the
// journey popup (balls of the other kind left and the journey done) or the out-of-balls popup.
//
// Answers "PlatformEvents.Pachinko.Request_IsPachinkoGameplayScreenVisible" while it exists. Owns its
// board (destroyed with the screen, hidden with it). Main thread only; its waits end with the screen.
class PachinkoGameplayScreen : public VIDazedize::UI::Managers::Screens::ScreenBase {
public:
    static constexpr const char* SilverTemplateKey = "PachinkoGameplayScreen";
    static constexpr const char* GoldTemplateKey = "PachinkoGoldGameplayScreen";
    static constexpr const char* MinButtonFormat = "{0}x";
    // Filler buckets for views the machine has no bucket for.
    static constexpr int FillerNeedBallsToWin = 10;
    static constexpr int FillerCoins = 200;
    static constexpr double EmptyWaitSeconds = 1.0;
    static constexpr double SimulationEndPauseSeconds = 0.5;
    static constexpr double ParticlesTimeoutSeconds = 6.0;
    static constexpr double SimulationEndSettleSeconds = 1.0;

    // Registers both templates (one class, each with its own board).
    static void RegisterTemplates();

    // --- set on the template
    std::shared_ptr<Platform::UI::Button> _closeButton;
    std::shared_ptr<Platform::UI::RectTransform> GameboardTransform;
    std::string PachinkoGameplayContainerTemplate;
    std::vector<std::shared_ptr<::ZiBPlatform::CRM::Pachinko::PachinkoLandingZone>> LandingZones;
    std::shared_ptr<Platform::UI::Text> _currencyAmountLabel;
    std::shared_ptr<Platform::UI::Text> _releaseMinBallsButtonLabel;
    std::shared_ptr<Platform::UI::Button> _releaseMinBallsButton;
    std::shared_ptr<Platform::UI::Button> _releaseAllBallsButton;
    std::shared_ptr<Platform::UI::RectTransform> _ballCounterTransform;
    std::shared_ptr<Platform::UI::Image> _counterRedGlow;
    std::shared_ptr<Platform::UI::Image> _counterSocketImage;
    std::shared_ptr<Platform::SceneObject> _sparkles;
    std::shared_ptr<Platform::SceneObject> _ftueMessage;

    PachinkoGameplayScreen();
    ~PachinkoGameplayScreen() override;

    void Initialize(const Platform::ArgsPtr& args) override;

    void OnReleaseMinBallsButtonClick();
    void OnReleaseAllBallsButtonClick();
    void OnCloseButtonClick();
    void SetMinButtonActive(bool active);
    void SetAllButtonActive(bool active);
    void OnSimulationEnded(const Platform::ArgsPtr& args);

    const std::shared_ptr<Managers::PachinkoGameplayContainerManager>& Board() const noexcept {
        return _containerManager;
    }
    const std::shared_ptr<PachinkoGameplayScreenDTO>& ScreenDTO() const noexcept {
        return _pachinkoGameplayScreenDTO;
    }
    int MinNeedBallsToWin() const noexcept { return _minNeedBallsToWin; }
    bool FtueActive() const noexcept { return _ftueActive; }
    // A filled bucket's prize is still on its way to the balance.
    bool PaymentsPending() const;

    std::string TypeName() const override { return "ZiBPlatform.UI.PachinkoGameplayScreen"; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void RegisterEventDTOs() override;

private:
    static Platform::Task<> ReleaseMin(std::weak_ptr<PachinkoGameplayScreen> weakSelf,
                                       Platform::CancellationToken token);
    static Platform::Task<> ReleaseAll(std::weak_ptr<PachinkoGameplayScreen> weakSelf,
                                       Platform::CancellationToken token);
    static Platform::Task<> SimulationEnded(std::weak_ptr<PachinkoGameplayScreen> weakSelf,
                                            Platform::CancellationToken token);
    std::weak_ptr<PachinkoGameplayScreen> Weak();
    int Balance(VIDazedize::Managers::Currencies::CurrencyType currency) const;
    void SetBalance(int balance);
    void EndFtue();
    void PlayNotEnoughBalls();
    void OnBucketPaid(::ZiBPlatform::CRM::Pachinko::PachinkoLandingZone& view);
    Platform::Value OnIsVisible(const Platform::ArgsPtr& args);

    std::shared_ptr<Managers::PachinkoGameplayContainerManager> _containerManager;
    std::shared_ptr<PachinkoGameplayScreenDTO> _pachinkoGameplayScreenDTO;
    int _minNeedBallsToWin = 0;
    VIDazedize::Managers::Currencies::CurrencyType _currencyType =
        VIDazedize::Managers::Currencies::CurrencyType::None;
    bool _ftueActive = false;
    std::unique_ptr<Utils::TweenedValue> _currencyAmountTweenValue;
    std::shared_ptr<VIDazedize::Settings::PachinkoSettingsBase> _settings;
    Platform::CancellationTokenSource _destroyed;
};

} // namespace ZiBPlatform::UI::Screens
