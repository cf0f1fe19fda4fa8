/*
 * Holds the numbers, colours and lookups that keep building the screen and animating it in
 * agreement. An offset such as OutOfMovesOffset both places a button in the template and serves as
 * the end point of its slide, so changing it here moves both. BoosterButtons and BoosterColumns
 * are read with the same index and must keep the same order and length. The helper functions
 * accept null objects, so callers can use them on optional parts.
 */
#pragma once

// What the gameplay screen's source files share: the headers and names they all use, the reference layout and
// small helpers. Internal to the screen; main thread only.

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Audio/AudioTypeId.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Settings/CRMSettingsBase.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Input/Touchscreen.h"
#include "Platform/Loop/Time.h"
#include "Platform/Render/CameraShake.h"
#include "Platform/Runtime/Color.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Runtime/Guid.h"
#include "Platform/Runtime/Vector2.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tasks/Awaitables.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/LayoutRebuilder.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Scripts/Gameplay/DoNotBlockClicksOnGameplay.h"
#include "Scripts/Gameplay/GameboardHole.h"
#include "Scripts/Gameplay/GameboardScaler.h"
#include "Scripts/Gameplay/ZibGameplayLocalConfiguration.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/PlatformCore/Events/ZibGameplayEvents.h"
#include "Scripts/PlatformCore/Managers/Powerups/PowerupType.h"
#include "Scripts/PlatformCore/Persistentdata/ZiBPersistentUserDataDTO.h"
#include "Scripts/PlatformCore/Settings/GameplaySettingsBase.h"
#include "Scripts/UIScripts/FX/TapEffect.h"
#include "Scripts/UIScripts/Popups/BoosterPurchasePopupDTO.h"
#include "Scripts/UIScripts/Popups/PopupLayout.h"
#include "Scripts/UIScripts/Rewards/RewardContainer.h"
#include "Scripts/UIScripts/Screens/Gameplay/ComboTextUI.h"
#include "Scripts/UIScripts/Screens/Gameplay/EnvEffectViews.h"
#include "Scripts/UIScripts/Screens/Gameplay/GameplayScreenDTO.h"
#include "Scripts/UIScripts/Screens/Gameplay/GameplayTutorialTooltip.h"
#include "Scripts/UIScripts/UiUtils/Tools.h"

#include <cmath>
#include <fmt/format.h>
#include <memory>
#include <numbers>
#include <stdexcept>

namespace ZiBPlatform::UI::Screens::GameplayScreenParts {

using Events::ZibGameplayEvents;
using Events::ZiBPlatformEvents;
using Managers::PowerupType;
using Platform::Vector2;
using Popups::PopupLayout;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Utils::CustomLogger;
using VIDazedize::Utils::Extensions;

// Laid out on the 1080 x 1920 reference screen, from its centre.
constexpr Vector2 TopBarOffset{0.0f, 830.0f};
// Shared by the default and the progress bar, which take the same place on the screen.
constexpr Vector2 TopBarSize{560.0f, 130.0f};
// The meter's top edge is at 725 + 25 = 750, which leaves 15 units below the top bar's lower edge
// at 830 - 65 = 765.
constexpr Vector2 LevelMeterOffset{0.0f, 725.0f};
constexpr Vector2 LevelMeterSize{200.0f, 50.0f};
constexpr Vector2 DotSize{36.0f, 36.0f};
// The left edge is at -440 - 70 = -510, 30 units inside the screen edge at -540.
constexpr Vector2 PauseOffset{-440.0f, 830.0f};
constexpr Vector2 PauseSize{140.0f, 120.0f};
// Sits under the pause button: its top is at 690 + 45 = 735, and the pause button ends at 770.
constexpr Vector2 NoAdsOffset{-440.0f, 690.0f};
constexpr Vector2 NoAdsSize{140.0f, 90.0f};
// The right edge is at 400 + 120 = 520, 20 units inside the screen.
constexpr Vector2 TimerOffset{400.0f, 830.0f};
constexpr Vector2 TimerSize{240.0f, 120.0f};
constexpr Vector2 RewardBannerOffset{0.0f, 620.0f};
constexpr Vector2 RewardBannerSize{700.0f, 110.0f};
// The board area spans from -655 to 595 vertically, ending 90 units above the booster row's top
// edge at -745.
constexpr Vector2 BoardAreaOffset{0.0f, -30.0f};
constexpr Vector2 BoardAreaSize{1000.0f, 1250.0f};
constexpr float BoosterRowY = -820.0f;
constexpr Vector2 BoosterSize{230.0f, 150.0f};
// Inside a booster button: the caption's band, and the badge with the next use's price under it.
constexpr float BoosterCaptionY = 30.0f;
// Measured from the button's centre, the caption covers -5 to 65 and the price badge -64 to -12.
// They don't touch, and both stay within the button's half height of 75.
constexpr float BoosterCaptionHeight = 70.0f;
constexpr float BoosterPriceY = -38.0f;
constexpr Vector2 BoosterPriceSize{150.0f, 52.0f};
constexpr float BoosterPriceFontSize = 36.0f;
// Columns are 260 apart and buttons 230 wide, leaving gaps of 30. The outer edges reach 505,
// inside the 540 of half the screen.
constexpr float BoosterColumns[] = {-390.0f, -130.0f, 130.0f, 390.0f};
constexpr Vector2 OfferButtonSize{620.0f, 130.0f};
// Also the rest position used by SlideIn, and the base for the height of the offer's caption.
constexpr Vector2 OutOfMovesOffset{0.0f, -630.0f};
// The same spot as the out-of-moves button, so the two offers would overlap if both were shown.
constexpr Vector2 SkipLevelOffset{0.0f, -630.0f};
constexpr Vector2 TimeAddedDestination{0.0f, 300.0f};
constexpr Vector2 FullScreen{1080.0f, 1920.0f};
// With four tiers this makes 12 combo texts, built once with the template.
constexpr std::size_t ComboTextsPerTier = 3;

constexpr Platform::Color LabelColor{0.13f, 0.16f, 0.27f, 1.0f};
constexpr Platform::Color BarColor{1.0f, 1.0f, 1.0f, 0.85f};
constexpr Platform::Color FillColor{0.22f, 0.65f, 0.33f, 1.0f};
constexpr Platform::Color DotColor{0.95f, 0.6f, 0.15f, 1.0f};
constexpr Platform::Color BoosterColor{0.25f, 0.45f, 0.85f, 1.0f};
// Used for the power-up overlays' shade and for the tutorial tooltips' mask.
constexpr Platform::Color OverlayColor{0.0f, 0.0f, 0.0f, 0.45f};
constexpr Platform::Color TimeAddedColor{0.3f, 0.85f, 0.45f, 1.0f};

// Haptic amplitudes of the four tiers.
constexpr float ComboAmplitudes[] = {0.25f, 0.25f, 0.4f, 0.6f};

// Passes a null object on as a null group, so a part that was never built needs no check by the
// caller.
inline std::shared_ptr<Platform::UI::CanvasGroup>
Group(const std::shared_ptr<Platform::SceneObject>& object) {
    return object ? object->GetComponent<Platform::UI::CanvasGroup>() : nullptr;
}

inline std::shared_ptr<Platform::UI::RectTransform>
Rect(const std::shared_ptr<Platform::SceneObject>& object) {
    return object ? object->GetComponent<Platform::UI::RectTransform>() : nullptr;
}

using ZiBPlatform::UI::Utils::SetActiveIfPresent;

// Tolerates a missing or destroyed button, because ad callbacks can arrive late.
inline void SetInteractable(const std::shared_ptr<Platform::UI::Button>& button, bool on) {
    if (button && !button->IsDestroyed()) {
        button->SetInteractable(on);
    }
}

// The booster buttons' power-up types and start keys, in the template's order.
struct BoosterButton {
    PowerupType type;
    VIDazedize::Managers::EventKey startKey;
    const char* name;
    const char* caption;
};
// The index of an entry also selects its column, its button field and its price slot in BuildTree.
// Adding or reordering entries means changing those in step, or a button ends up in the wrong
// field or a read runs past an array's end.
constexpr BoosterButton BoosterButtons[] = {
    {PowerupType::Undo, ZibGameplayEvents::Boosters::Trigger_UndoStart, "BoosterUndoButton", "Undo"},
    {PowerupType::RemoveScrew, ZibGameplayEvents::Boosters::Trigger_RemoveScrewStart,
     "BoosterRemoveScrewButton", "Remove"},
    {PowerupType::Hammer, ZibGameplayEvents::Boosters::Trigger_HammerStart, "BoosterHammerButton", "Hammer"},
    {PowerupType::Replay, ZibGameplayEvents::Boosters::Trigger_ReplayStart, "BoosterReplayButton", "Replay"},
};

// Asks the bus on each call and caches nothing, so callers get whatever settings are current.
inline std::shared_ptr<Core::Settings::GameplaySettingsBase> GameplaySettings() {
    return EventManager::Instance().Request<std::shared_ptr<Core::Settings::GameplaySettingsBase>>(
        ZiBPlatformEvents::ZiBPlatformAppSettings::Request_GetGameplaySettings);
}

} // namespace ZiBPlatform::UI::Screens::GameplayScreenParts
