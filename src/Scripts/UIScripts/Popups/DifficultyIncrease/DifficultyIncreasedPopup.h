/*
 * Declares a popup that works in two stages, an announcement banner and then the booster offers,
 * and keeps the state both share. Initialize loads the DTO and the two booster configs, the buy
 * handlers add to _powerupsBought, and CloseUIElement reads that list for the hand-over. The
 * widget pointers are filled by the builder that RegisterTemplate registers. The read-only
 * accessors expose widgets and results without changing the flow.
 */
#pragma once

#include "Core/Managers/UI/Elements/PopupBase.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Tasks/CancellationTokenSource.h"
#include "Platform/Tasks/Task.h"
#include "Scripts/PlatformCore/Managers/Powerups/PowerupMapping.h"

#include <memory>

namespace Platform {
class SceneObject;
namespace UI {
class Button;
class CanvasGroup;
class Text;
} // namespace UI
} // namespace Platform

namespace ZiBPlatform::Managers {
class PowerupConfigDTO;
}
namespace ZiBPlatform::UI::Utils {
class ProgressBar;
}

namespace ZiBPlatform::UI::Popups {

// Forward declarations are enough because the members are shared pointers; the source file
// includes the full types.
class DifficultyBanner;
class DifficultyIncreasedPopupDTO;

// Opens before a level's second puzzle ("DifficultyIncreasedPopup"): a banner announces the puzzle's kind,
// then the level-streak suitcases show and Lightning Zap and extra time are offered for currency, each once.
// Closing hands the gameplay manager the boosters for the coming puzzle: those the streak earned, then
// those bought here. Main thread only.
class DifficultyIncreasedPopup : public VIDazedize::UI::Managers::Popups::PopupBase {
public:
    static constexpr const char* TemplateKey = "DifficultyIncreasedPopup";
    // Length of the intro in milliseconds, 2500 being 2.5 seconds.
    static constexpr int IntroTime = 2500;

    // Has to run before a popup can be built from TemplateKey.
    static void RegisterTemplate();

    // Starts an opening from scratch: earlier purchases, tick marks and disabled buttons are
    // reset.
    void Initialize(const Platform::ArgsPtr& args) override;
    // Does nothing until the popup is initialised.
    void CloseUIElement() override;

    void OnBuyLightningZapButtonPressed();
    void OnBuyExtraTimeButtonPressed();
    void ShowLuggagePopup(bool quick);

    // Refers to the live list, which grows with each purchase and is emptied by the next
    // Initialize.
    const Managers::PowerupMappingList& PowerupsBought() const noexcept { return _powerupsBought; }
    const std::shared_ptr<DifficultyBanner>& DifficultyIncreaseGroup() const noexcept {
        return _difficultyIncreaseGroup;
    }
    const std::shared_ptr<DifficultyBanner>& HardmodeGroup() const noexcept { return _hardmodeGroup; }
    const std::shared_ptr<DifficultyBanner>& BossmodeGroup() const noexcept { return _bossmodeGroup; }
    const std::shared_ptr<Platform::SceneObject>& PowerUpsView() const noexcept { return _powerUpsView; }
    const std::shared_ptr<Platform::UI::Button>& BuyLightningZap() const noexcept {
        return _buyLightningZapPowerup;
    }
    const std::shared_ptr<Platform::UI::Button>& BuyExtraTime() const noexcept {
        return _buyExtraTimePowerup;
    }
    const std::shared_ptr<Platform::UI::Text>& LightningZapCost() const noexcept { return _lightningZapCost; }
    const std::shared_ptr<Platform::UI::Text>& ExtraTimeCost() const noexcept { return _extraTimeCost; }
    const std::shared_ptr<Platform::UI::Text>& ExtraTimeAmount() const noexcept { return _extraTimeAmount; }
    // Share of the potential boosters reached by the streak, from 0 to 1; 0 without a bar.
    float Progress() const;
    // Closed, open: suitcase 1 then 2.
    bool Suitcase1Open() const;
    bool Suitcase2Open() const;
    bool TimeOfferShown() const;

protected:
    void Awake() override;
    void OnDestroy() override;
    void RegisterEventDTOs() override;

private:
    // Static and given a weak pointer, so a waiting intro does not prolong the popup's life.
    static Platform::Task<> PlayIntro(std::weak_ptr<DifficultyIncreasedPopup> weak,
                                      Platform::CancellationToken token);
    void SetupSuitcases();
    // Common path of both buy buttons. A null config makes it do nothing; a null button or tick is
    // skipped.
    void Buy(Managers::PowerupType type, const std::shared_ptr<Managers::PowerupConfigDTO>& config,
             const std::shared_ptr<Platform::UI::Button>& button,
             const std::shared_ptr<Platform::SceneObject>& tick);
    void SendBought(const Managers::PowerupConfigDTO& config, bool freeUse, const std::string& correlationID);
    void OnAdBlockDetectedChanged(const Platform::ArgsPtr& args);

    // Initialize enables at most one of these three, chosen by the DTO's level type.
    std::shared_ptr<DifficultyBanner> _difficultyIncreaseGroup;
    std::shared_ptr<DifficultyBanner> _hardmodeGroup;
    std::shared_ptr<DifficultyBanner> _bossmodeGroup;
    std::shared_ptr<Platform::SceneObject> _powerUpsView;
    // Sits on _powerUpsView itself: the object's active flag decides whether the view exists on
    // screen, this alpha only fades it in.
    std::shared_ptr<Platform::UI::CanvasGroup> _powerUpsViewCanvas;
    std::shared_ptr<Platform::SceneObject> _adsBlockedDetectedContainer;
    // Caption inside _buyLightningZapPowerup, not a separate label.
    std::shared_ptr<Platform::UI::Text> _lightningZapCost;
    std::shared_ptr<Platform::UI::Button> _buyLightningZapPowerup;
    std::shared_ptr<Platform::SceneObject> _lightningZapTickmark;
    std::shared_ptr<Platform::UI::Text> _extraTimeCost;
    std::shared_ptr<Platform::UI::Text> _extraTimeAmount;
    std::shared_ptr<Platform::UI::Button> _buyExtraTimePowerup;
    std::shared_ptr<Platform::SceneObject> _extraTimeTickmark;
    std::shared_ptr<Platform::UI::Button> _showInfoButton;
    std::shared_ptr<Platform::UI::Button> _closeInfoButton;
    std::shared_ptr<Platform::SceneObject> _infoPopup;
    std::shared_ptr<Utils::ProgressBar> _progressBar;
    std::shared_ptr<Platform::SceneObject> _suitcase1Closed;
    std::shared_ptr<Platform::SceneObject> _suitcase2Closed;
    std::shared_ptr<Platform::SceneObject> _suitcase1Open;
    std::shared_ptr<Platform::SceneObject> _suitcase2Open;
    // Shown together with _timePowerupBtn when the timer is on; _LightningOnlyContainer replaces
    // both when it is off.
    std::shared_ptr<Platform::SceneObject> _defaultContainer;
    std::shared_ptr<Platform::SceneObject> _timePowerupBtn;
    std::shared_ptr<Platform::SceneObject> _LightningOnlyContainer;

    std::shared_ptr<Managers::PowerupConfigDTO> _lightningPowerupConfigDTO;
    std::shared_ptr<Managers::PowerupConfigDTO> _timePowerupConfigDTO;
    // Holds at most one entry per booster type, in order of purchase.
    Managers::PowerupMappingList _powerupsBought;
    std::shared_ptr<DifficultyIncreasedPopupDTO> _difficultyPopupDTO;
    // Cancelled in OnDestroy to stop the intro wait.
    Platform::CancellationTokenSource _lifetime;
};

} // namespace ZiBPlatform::UI::Popups
