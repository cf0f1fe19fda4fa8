#include "Scripts/UIScripts/Screens/Gameplay/GameplayScreen.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Audio/AudioTypeId.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Settings/CRMSettingsBase.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Input/Touchscreen.h"
#include "Platform/Loop/Time.h"
#include "Platform/Render/CameraShake.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Runtime/Guid.h"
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

#include <cmath>
#include <fmt/format.h>
#include <numbers>
#include <stdexcept>

namespace ZiBPlatform::UI::Screens {

using Events::ZibGameplayEvents;
using Events::ZiBPlatformEvents;
using Managers::PowerupType;
using Popups::PopupLayout;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Utils::CustomLogger;
using VIDazedize::Utils::Extensions;

namespace {

using Platform::Vector2;

// Laid out on the 1080 x 1920 reference screen, from its centre.
constexpr Vector2 TopBarOffset{0.0f, 830.0f};
constexpr Vector2 TopBarSize{560.0f, 130.0f};
constexpr Vector2 LevelMeterOffset{0.0f, 725.0f};
constexpr Vector2 LevelMeterSize{200.0f, 50.0f};
constexpr Vector2 DotSize{36.0f, 36.0f};
constexpr Vector2 PauseOffset{-440.0f, 830.0f};
constexpr Vector2 PauseSize{140.0f, 120.0f};
constexpr Vector2 NoAdsOffset{-440.0f, 690.0f};
constexpr Vector2 NoAdsSize{140.0f, 90.0f};
constexpr Vector2 TimerOffset{400.0f, 830.0f};
constexpr Vector2 TimerSize{240.0f, 120.0f};
constexpr Vector2 RewardBannerOffset{0.0f, 620.0f};
constexpr Vector2 RewardBannerSize{700.0f, 110.0f};
constexpr Vector2 BoardAreaOffset{0.0f, -30.0f};
constexpr Vector2 BoardAreaSize{1000.0f, 1250.0f};
constexpr float BoosterRowY = -820.0f;
constexpr Vector2 BoosterSize{230.0f, 150.0f};
constexpr float BoosterColumns[] = {-390.0f, -130.0f, 130.0f, 390.0f};
constexpr Vector2 OfferButtonSize{620.0f, 130.0f};
constexpr Vector2 OutOfMovesOffset{0.0f, -630.0f};
constexpr Vector2 SkipLevelOffset{0.0f, -630.0f};
constexpr Vector2 TimeAddedDestination{0.0f, 300.0f};
constexpr Vector2 FullScreen{1080.0f, 1920.0f};
constexpr std::size_t ComboTextsPerTier = 3;

constexpr Platform::Color LabelColor{0.13f, 0.16f, 0.27f, 1.0f};
constexpr Platform::Color BarColor{1.0f, 1.0f, 1.0f, 0.85f};
constexpr Platform::Color FillColor{0.22f, 0.65f, 0.33f, 1.0f};
constexpr Platform::Color DotColor{0.95f, 0.6f, 0.15f, 1.0f};
constexpr Platform::Color BoosterColor{0.25f, 0.45f, 0.85f, 1.0f};
constexpr Platform::Color OverlayColor{0.0f, 0.0f, 0.0f, 0.45f};
constexpr Platform::Color TimeAddedColor{0.3f, 0.85f, 0.45f, 1.0f};

struct ComboTier {
    const char* text;
    Platform::Color color;
    float fontSize;
};
constexpr ComboTier ComboTiers[] = {
    {"Nice!", {1.0f, 0.85f, 0.3f, 1.0f}, 72.0f},
    {"Great!", {1.0f, 0.65f, 0.2f, 1.0f}, 84.0f},
    {"Awesome!", {1.0f, 0.45f, 0.25f, 1.0f}, 96.0f},
    {"Incredible!", {0.95f, 0.3f, 0.6f, 1.0f}, 110.0f},
};

// Haptic amplitudes of the four tiers.
constexpr float ComboAmplitudes[] = {0.25f, 0.25f, 0.4f, 0.6f};

std::shared_ptr<Platform::SceneObject> Overlay(const std::shared_ptr<Platform::SceneObject>& root,
                                               const std::string& name, const std::string& caption) {
    auto overlay = PopupLayout::AddRect(root, name, Vector2::zero(), FullScreen);
    auto shade = overlay->AddComponent<Platform::UI::Image>();
    shade->SetColor(OverlayColor);
    shade->SetRaycastTarget(false);
    // The player still taps the board through it.
    overlay->AddComponent<Gameplay::DoNotBlockClicksOnGameplay>();
    if (!caption.empty()) {
        PopupLayout::AddText(overlay, "Caption", caption, PopupLayout::BodyFontSize, {0.0f, 560.0f},
                             {900.0f, 100.0f});
    }
    overlay->SetActive(false);
    return overlay;
}

std::shared_ptr<Platform::UI::CanvasGroup> Group(const std::shared_ptr<Platform::SceneObject>& object) {
    return object ? object->GetComponent<Platform::UI::CanvasGroup>() : nullptr;
}

std::shared_ptr<Platform::UI::RectTransform> Rect(const std::shared_ptr<Platform::SceneObject>& object) {
    return object ? object->GetComponent<Platform::UI::RectTransform>() : nullptr;
}

void Show(const std::shared_ptr<Platform::SceneObject>& object, bool on) {
    if (object && !object->IsDestroyed()) {
        object->SetActive(on);
    }
}

void SetInteractable(const std::shared_ptr<Platform::UI::Button>& button, bool on) {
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
constexpr BoosterButton BoosterButtons[] = {
    {PowerupType::Undo, ZibGameplayEvents::Boosters::Trigger_UndoStart, "BoosterUndoButton", "Undo"},
    {PowerupType::RemoveScrew, ZibGameplayEvents::Boosters::Trigger_RemoveScrewStart,
     "BoosterRemoveScrewButton", "Remove"},
    {PowerupType::Hammer, ZibGameplayEvents::Boosters::Trigger_HammerStart, "BoosterHammerButton", "Hammer"},
    {PowerupType::Replay, ZibGameplayEvents::Boosters::Trigger_ReplayStart, "BoosterReplayButton", "Replay"},
};

std::shared_ptr<Core::Settings::GameplaySettingsBase> GameplaySettings() {
    return EventManager::Instance().Request<std::shared_ptr<Core::Settings::GameplaySettingsBase>>(
        ZiBPlatformEvents::ZiBPlatformAppSettings::Request_GetGameplaySettings);
}

} // namespace

// ---- the template

void GameplayScreen::RegisterTemplate() {
    Platform::Templates::Register(TemplateKey, [](const std::shared_ptr<Platform::SceneObject>& root) {
        PopupLayout::MakeRoot(root);
        BuildTree(root, root->AddComponent<GameplayScreen>().get());
    });
}

void GameplayScreen::BuildTree(const std::shared_ptr<Platform::SceneObject>& root, GameplayScreen* screen) {
    {
        root->GetComponent<Platform::UI::Canvas>()->SetSortingOrder(1);

        // Board area first: everything else draws over it and it takes no taps.
        screen->_gameboardRectTransform =
            PopupLayout::AddRect(root, "GameboardRect", BoardAreaOffset, BoardAreaSize)
                ->GetComponent<Platform::UI::RectTransform>();

        // Top bar: the level label, or the progress towards a target.
        auto topbarDefault = PopupLayout::AddRect(root, "TopbarDefaultContainer", TopBarOffset, TopBarSize);
        auto bar = topbarDefault->AddComponent<Platform::UI::Image>();
        bar->SetColor(BarColor);
        screen->_topbarDefaultContainer = topbarDefault;
        screen->_levelText =
            PopupLayout::AddText(topbarDefault, "LevelText", "Level", 56.0f, Vector2::zero(), TopBarSize);
        screen->_levelText->SetColor(LabelColor);
        screen->_levelText->SetRichText(true);

        auto topbarProgress = PopupLayout::AddRect(root, "TopbarProgressContainer", TopBarOffset, TopBarSize);
        topbarProgress->AddComponent<Platform::UI::Image>()->SetColor(BarColor);
        auto fill = PopupLayout::AddRect(topbarProgress, "TopbarProgressFill", Vector2::zero(),
                                         {TopBarSize.x - 20.0f, TopBarSize.y - 20.0f})
                        ->AddComponent<Platform::UI::Image>();
        fill->SetColor(FillColor);
        fill->SetType(Platform::UI::ImageType::Filled);
        fill->SetFillMethod(Platform::UI::FillMethod::Horizontal);
        fill->SetRaycastTarget(false);
        screen->_topbarProgressFill = fill;
        screen->_topbarProgressText =
            PopupLayout::AddText(topbarProgress, "TopbarProgressText", "0/0", PopupLayout::TitleFontSize,
                                 Vector2::zero(), TopBarSize);
        screen->_topbarProgressText->SetColor(LabelColor);
        topbarProgress->SetActive(false);
        screen->_topbarProgressContainer = topbarProgress;

        // Stage dots of a two-puzzle level.
        auto meter = PopupLayout::AddRect(root, "LevelMeter", LevelMeterOffset, LevelMeterSize);
        auto dot1 = PopupLayout::AddRect(meter, "Stage01Dot", {-40.0f, 0.0f}, DotSize);
        dot1->AddComponent<Platform::UI::Image>()->SetColor(DotColor);
        auto dot2 = PopupLayout::AddRect(meter, "Stage02Dot", {40.0f, 0.0f}, DotSize);
        dot2->AddComponent<Platform::UI::Image>()->SetColor(DotColor);
        dot2->SetActive(false);
        meter->SetActive(false);
        screen->_levelMeter = meter;
        screen->_stage01Dot = dot1;
        screen->_stage02Dot = dot2;

        screen->_pauseButton = PopupLayout::AddButton(root, "PauseButton", "II", PauseOffset, PauseSize,
                                                      PopupLayout::PanelColor);
        screen->_noAdbtn = PopupLayout::AddButton(root, "NoAdsButton", "No ads", NoAdsOffset, NoAdsSize,
                                                  PopupLayout::CloseButtonColor);
        screen->_noAdbtn->gameObject().SetActive(false);

        auto timer = PopupLayout::AddRect(root, "TimerContainer", TimerOffset, TimerSize);
        timer->AddComponent<Platform::UI::Image>()->SetColor(PopupLayout::PanelColor);
        screen->_timerContainer = timer;
        screen->_timerText = PopupLayout::AddText(timer, "TimerText", "0:00", PopupLayout::TitleFontSize,
                                                  Vector2::zero(), TimerSize);

        auto banner =
            PopupLayout::AddRect(root, "RewardBannerContainer", RewardBannerOffset, RewardBannerSize);
        banner->AddComponent<Platform::UI::Image>()->SetColor(BarColor);
        if (auto rewards =
                Platform::Templates::Instantiate(RewardContainer::TemplateKey, &banner->transform())) {
            screen->_levelRewards = rewards->GetComponent<RewardContainer>();
        }
        banner->SetActive(false);
        screen->_rewardBannerContainter = banner;

        // Booster row.
        std::shared_ptr<Platform::UI::Button>* slots[] = {
            &screen->_boosterUndoButton, &screen->_boosterRemoveScrewButton, &screen->_boosterHammerButton,
            &screen->_boosterReplayButton};
        for (std::size_t i = 0; i < std::size(BoosterButtons); ++i) {
            *slots[i] = PopupLayout::AddButton(root, BoosterButtons[i].name, BoosterButtons[i].caption,
                                               {BoosterColumns[i], BoosterRowY}, BoosterSize, BoosterColor);
        }
        screen->_boosterReplayButton->gameObject().SetActive(false);

        // Offers.
        auto outOfMoves = PopupLayout::AddRect(root, "OutOfMovesVisuals", Vector2::zero(), FullScreen);
        outOfMoves->AddComponent<Platform::UI::CanvasGroup>();
        outOfMoves->AddComponent<Gameplay::DoNotBlockClicksOnGameplay>();
        PopupLayout::AddText(outOfMoves, "Caption", "Out of moves!", PopupLayout::TitleFontSize,
                             {0.0f, OutOfMovesOffset.y + 130.0f}, {900.0f, 100.0f});
        screen->_outOfMovesBoosterButton = PopupLayout::AddButton(
            outOfMoves, "OutOfMovesBoosterButton", "Free Remove Screw", OutOfMovesOffset, OfferButtonSize);
        outOfMoves->SetActive(false);
        screen->_outOfMovesVisuals = outOfMoves;
        screen->_outOfMovesCanvasGroup = Group(outOfMoves);

        auto skipLevel = PopupLayout::AddRect(root, "SkipLevelAdVisuals", Vector2::zero(), FullScreen);
        skipLevel->AddComponent<Platform::UI::CanvasGroup>();
        skipLevel->AddComponent<Gameplay::DoNotBlockClicksOnGameplay>();
        PopupLayout::AddButton(skipLevel, "SkipLevelAdButton", "Skip level", SkipLevelOffset,
                               OfferButtonSize);
        skipLevel->SetActive(false);
        screen->_skipLevelAdVisuals = skipLevel;
        screen->_skipLevelAdCanvasGroup = Group(skipLevel);

        // Booster overlays and animations.
        screen->_powerupHammerOverlay = Overlay(root, "PowerupHammerOverlay", "Tap a piece to smash it");
        auto lightning = Overlay(root, "PowerupLightningOverlay", "");
        auto icon = PopupLayout::AddText(lightning, "LightningIcon", "ZAP!", 120.0f, Vector2::zero(),
                                         {400.0f, 200.0f});
        icon->SetColor(DotColor);
        screen->_lightningIcon = icon->gameObjectPtr();
        screen->_powerupLightningOverlay = lightning;

        auto timeAdded = Overlay(root, "PowerupTimeAddedOverlay", "");
        auto content =
            PopupLayout::AddRect(timeAdded, "TimeAddedContentContainer", Vector2::zero(), {360.0f, 200.0f});
        screen->_timeAddedText =
            PopupLayout::AddText(content, "TimeAddedText", "+0", 110.0f, Vector2::zero(), {360.0f, 200.0f});
        screen->_timeAddedText->SetColor(TimeAddedColor);
        screen->_timeAddedContentContainer = content;
        screen->_timeAddedDestination =
            PopupLayout::AddRect(timeAdded, "TimeAddedDestination", TimeAddedDestination, {10.0f, 10.0f});
        auto fx = PopupLayout::AddRect(root, "TimeAddedFX", TimerOffset,
                                       {TimerSize.x + 40.0f, TimerSize.y + 40.0f});
        auto glow = fx->AddComponent<Platform::UI::Image>();
        glow->SetColor({0.3f, 0.85f, 0.45f, 0.5f});
        glow->SetRaycastTarget(false);
        fx->SetActive(false);
        screen->_timeAddedFX = fx;
        screen->_powerupTimeAddedOverlay = timeAdded;

        auto complete = PopupLayout::AddText(root, "PuzzleCompleteAnim", "Puzzle complete!", 110.0f,
                                             {0.0f, 200.0f}, {1000.0f, 200.0f});
        complete->SetColor(DotColor);
        complete->gameObject().SetActive(false);
        screen->_puzzleCompleteAnim = complete->gameObjectPtr();

        auto tooltip = PopupLayout::AddRect(root, "AdTooltipContainer", {0.0f, 520.0f}, {800.0f, 140.0f});
        tooltip->AddComponent<Platform::UI::Image>()->SetColor(PopupLayout::PanelColor);
        PopupLayout::AddText(tooltip, "Text", "Remove ads for an uninterrupted game",
                             PopupLayout::BodyFontSize, Vector2::zero(), {780.0f, 130.0f});
        tooltip->SetActive(false);
        screen->_adTooltipContainer = tooltip;

        // The environment effects' visuals, over the board and under the texts; they take no taps.
        auto environment = PopupLayout::AddRect(root, "EnvironmentEffects", Vector2::zero(), FullScreen);
        environment->AddComponent<Gameplay::DoNotBlockClicksOnGameplay>();
        auto image = [](const std::shared_ptr<Platform::SceneObject>& object, Platform::Color color) {
            auto graphic = object->AddComponent<Platform::UI::Image>();
            graphic->SetColor(color);
            graphic->SetRaycastTarget(false);
            return graphic;
        };
        {
            auto windObject =
                PopupLayout::AddRect(environment, "WindEnvEffectView", Vector2::zero(), FullScreen);
            auto wind = windObject->AddComponent<WindEnvEffectView>();
            auto vignette =
                PopupLayout::AddRect(windObject, "WindEffectVignette", Vector2::zero(), FullScreen);
            image(vignette, {0.55f, 0.75f, 0.95f, 0.18f});
            auto group =
                PopupLayout::AddRect(windObject, "WindEffectGroup", Vector2::zero(), {900.0f, 900.0f});
            for (int i = 0; i < 5; ++i) {
                auto streak = PopupLayout::AddRect(group, "Streak" + std::to_string(i),
                                                   {(i % 2 == 0 ? -120.0f : 140.0f), -360.0f + 180.0f * i},
                                                   {420.0f, 14.0f});
                image(streak, {1.0f, 1.0f, 1.0f, 0.55f});
            }
            auto flash = PopupLayout::AddRect(windObject, "WindEffectFlash", Vector2::zero(), FullScreen);
            wind->_windEffectFlash = image(flash, {1.0f, 1.0f, 1.0f, 0.0f});
            auto icon = PopupLayout::AddText(windObject, "WindEffectIcon", "Wind", PopupLayout::BodyFontSize,
                                             {400.0f, 690.0f}, {200.0f, 80.0f});
            wind->_windEffectGroup = group->GetComponent<Platform::UI::RectTransform>();
            wind->_windEffectVignette = vignette;
            wind->_windEffectIcon = icon->gameObjectPtr();
            for (const auto& part : {group, vignette, flash, icon->gameObjectPtr()}) {
                part->SetActive(false);
            }
        }
        {
            auto quakeObject =
                PopupLayout::AddRect(environment, "EarthquakeEnvEffectView", Vector2::zero(), FullScreen);
            auto quake = quakeObject->AddComponent<EarthquakeEnvEffectView>();
            auto group =
                PopupLayout::AddRect(quakeObject, "EarthquakeEffectGroup", Vector2::zero(), FullScreen);
            image(group, {0.45f, 0.3f, 0.15f, 0.2f});
            PopupLayout::AddText(group, "Text", "Earthquake!", PopupLayout::TitleFontSize, {0.0f, 520.0f},
                                 {800.0f, 120.0f});
            auto icon = PopupLayout::AddText(quakeObject, "EarthquakeIcon", "Quake",
                                             PopupLayout::BodyFontSize, {-400.0f, 560.0f}, {200.0f, 80.0f});
            quake->_earthquakeEffectGroup = group;
            quake->_earthquakeIcon = icon->gameObjectPtr();
            group->SetActive(false);
            icon->gameObject().SetActive(false);
        }
        {
            auto gravityObject =
                PopupLayout::AddRect(environment, "GravityEnvEffectView", Vector2::zero(), FullScreen);
            auto gravity = gravityObject->AddComponent<GravityEnvEffectView>();
            auto group =
                PopupLayout::AddRect(gravityObject, "GravityEffectGroup", Vector2::zero(), FullScreen);
            image(group, {0.6f, 0.4f, 0.9f, 0.12f});
            group->SetActive(false);
            gravity->_gravityEffectGroup = group;
        }

        // Tutorial tooltips: a dimmed mask whose tap goes on to the booster, and the hint over its target.
        auto makeTooltip = [&root](const char* name, const char* hint) {
            auto object = PopupLayout::AddRect(root, name, Vector2::zero(), FullScreen);
            auto component = object->AddComponent<GameplayTutorialTooltip>();
            component->_canvas = root->GetComponent<Platform::UI::Canvas>();
            component->_maskBtn =
                PopupLayout::AddButton(object, "MaskBtn", "", Vector2::zero(), FullScreen, OverlayColor);
            auto pointer = PopupLayout::AddRect(object, "Pointer", Vector2::zero(), {620.0f, 140.0f});
            auto pointerImage = pointer->AddComponent<Platform::UI::Image>();
            pointerImage->SetColor(PopupLayout::PanelColor);
            // A tap on the hint is a tap on the mask.
            pointerImage->SetRaycastTarget(false);
            PopupLayout::AddText(pointer, "Text", hint, PopupLayout::BodyFontSize, Vector2::zero(),
                                 {600.0f, 130.0f});
            component->_childrenToPosition.push_back(pointer->GetComponent<Platform::UI::RectTransform>());
            object->SetActive(false);
            return component;
        };
        screen->_screwPowerupTooltip = makeTooltip("ScrewPowerupTooltip", "Stuck? Remove a screw!");
        screen->_unlockableHoleTooltip = makeTooltip("UnlockableHoleTooltip", "Unlock this hole");

        // Combo texts, a few per tier, reused.
        auto combos = PopupLayout::AddRect(root, "ComboEffectParent", Vector2::zero(), FullScreen);
        combos->AddComponent<Gameplay::DoNotBlockClicksOnGameplay>();
        screen->_comboEffectParent = combos;
        std::vector<std::shared_ptr<ComboTextUI>>* lists[] = {&screen->_combo2, &screen->_combo3,
                                                              &screen->_combo4, &screen->_combo5};
        for (std::size_t tier = 0; tier < std::size(ComboTiers); ++tier) {
            for (std::size_t i = 0; i < ComboTextsPerTier; ++i) {
                auto text = PopupLayout::AddText(combos, fmt::format("Combo{0}_{1}", tier + 2, i),
                                                 ComboTiers[tier].text, ComboTiers[tier].fontSize,
                                                 Vector2::zero(), {700.0f, 160.0f});
                text->SetColor(ComboTiers[tier].color);
                auto combo = text->gameObject().AddComponent<ComboTextUI>();
                text->gameObject().SetActive(false);
                lists[tier]->push_back(combo);
            }
        }

        if (auto tap = Platform::Templates::Instantiate(TapEffect::TemplateKey, &root->transform())) {
            screen->_tapEffect = tap->GetComponent<TapEffect>();
        }
    }
}

// ---- life cycle

GameplayScreen::~GameplayScreen() = default;

void GameplayScreen::Awake() {
    ScreenBase::Awake();
}

void GameplayScreen::OnEnable() {
    ScreenBase::OnEnable();
    AttachClickHandlers();
}

void GameplayScreen::OnDisable() {
    Platform::Tweens::Kill(&transform());
    DetachClickHandlers();
    ScreenBase::OnDisable();
    EventManager::Instance().Trigger(CoreEvents::Advertisements::Trigger_TempHideBannerCloseBtn);
}

void GameplayScreen::OnDestroy() {
    _lifetime.Cancel();
    if (_cameraShake) {
        _cameraShake->StopShake();
    }
    DetachClickHandlers();
    ScreenBase::OnDestroy();
}

bool GameplayScreen::Showing() const {
    auto object = gameObjectPtr();
    return !IsDestroyed() && object && !object->IsDestroyed() && object->activeInHierarchy();
}

void GameplayScreen::AttachClickHandlers() {
    if (_clickHandlersAttached) {
        return;
    }
    _clickHandlersAttached = true;
    using Listener = Platform::UI::UIEvent<>::Listener;
    auto attach = [](const std::shared_ptr<Platform::UI::Button>& button, Listener listener) {
        if (button) {
            button->onClick().AddListener(std::move(listener));
        }
    };
    attach(_pauseButton, Listener::Bind(this, &GameplayScreen::OnPausePressed));
    attach(_noAdbtn, Listener::Bind(this, &GameplayScreen::OnNoAdsPressed));
    attach(_boosterUndoButton, Listener::Bind(this, &GameplayScreen::OnUndoPressed));
    attach(_boosterRemoveScrewButton, Listener::Bind(this, &GameplayScreen::OnRemoveScrewPressed));
    attach(_boosterHammerButton, Listener::Bind(this, &GameplayScreen::OnHammerPressed));
    attach(_boosterReplayButton, Listener::Bind(this, &GameplayScreen::OnReplayPressed));
}

void GameplayScreen::DetachClickHandlers() {
    if (!_clickHandlersAttached) {
        return;
    }
    _clickHandlersAttached = false;
    for (const auto* button : {&_pauseButton, &_noAdbtn, &_boosterUndoButton, &_boosterRemoveScrewButton,
                               &_boosterHammerButton, &_boosterReplayButton}) {
        if (*button) {
            (*button)->onClick().RemoveAllListeners();
        }
    }
}

void GameplayScreen::RegisterEventDTOs() {
    ScreenBase::RegisterEventDTOs();
    auto listen = [this](VIDazedize::Managers::EventKey key, EventListener listener) {
        _eventHandlers.emplace_back(std::string(key.Text()), std::move(listener));
    };
    using B = ZibGameplayEvents::Boosters;
    using S = GameplayScreen;
    listen(ZibGameplayEvents::Trigger_BoardTimeChanged, EventListener::Bind(this, &S::OnBoardTimeChanged));
    listen(B::Trigger_UndoEnabledChanged, EventListener::Bind(this, &S::OnUndoEnabledChanged));
    listen(B::Trigger_RemoveScrewEnabledChanged, EventListener::Bind(this, &S::OnRemoveScrewEnabledChanged));
    listen(B::Trigger_HammerEnabledChanged, EventListener::Bind(this, &S::OnHammerEnabledChanged));
    listen(B::Trigger_RemoveScrewStart, EventListener::Bind(this, &S::OnRemoveScrewStart));
    listen(B::Trigger_RemoveScrewEnd, EventListener::Bind(this, &S::OnRemoveScrewEnd));
    listen(B::Trigger_HammerStart, EventListener::Bind(this, &S::OnHammerStart));
    listen(B::Trigger_HammerEnd, EventListener::Bind(this, &S::OnHammerEnd));
    listen(B::Trigger_LightingZapStart, EventListener::Bind(this, &S::OnLightingZapStart));
    listen(ZibGameplayEvents::Trigger_ShowPuzzleComplete,
           EventListener::Bind(this, &S::OnShowPuzzleComplete));
    listen(ZibGameplayEvents::Trigger_PauseGame, EventListener::Bind(this, &S::OnPauseGame));
    listen(ZibGameplayEvents::Trigger_ResumeGame, EventListener::Bind(this, &S::OnResumeGame));
    listen(ZibGameplayEvents::Trigger_OutOfMovesChanged, EventListener::Bind(this, &S::OnOutOfMovesChanged));
    listen(ZibGameplayEvents::Trigger_DestroyComboIncrement,
           EventListener::Bind(this, &S::OnDestroyComboIncrement));
    listen(B::Trigger_OnRemoveScrewButtonPressed,
           EventListener::Bind(this, &S::OnRemoveScrewButtonPressedEvent));
    listen(CoreEvents::Advertisements::Trigger_BlockStatusChanged,
           EventListener::Bind(this, &S::OnBlockStatusChanged));
    listen(CoreEvents::Advertisements::Trigger_BannerAdDisplayed,
           EventListener::Bind(this, &S::OnBannerAdDisplayed));
    listen(ZiBPlatformEvents::Game::Trigger_ShowAdTooltip, EventListener::Bind(this, &S::OnShowAdTooltip));
    listen(ZiBPlatformEvents::Game::Trigger_ShowScrewPowerupTooltip,
           EventListener::Bind(this, &S::OnShowScrewPowerupTooltip));
    listen(ZiBPlatformEvents::Game::Trigger_ShowUnlockableHoleTooltip,
           EventListener::Bind(this, &S::OnShowUnlockableHoleTooltip));
    listen(CoreEvents::UI::Trigger_OnPopupGainFocus, EventListener::Bind(this, &S::OnPopupGainFocus));
    _requestHandlers.emplace_back(std::string(B::Request_DisplayAdditionalTime.Text()),
                                  RequestHandler::Bind(this, &S::OnDisplayAdditionalTime));
}

// ---- set-up

void GameplayScreen::Initialize(const Platform::ArgsPtr& args) {
    try {
        ScreenBase::Initialize(args);
        auto& bus = EventManager::Instance();
        HideTutorialTooltips();

        const bool travel = bus.Request<bool>(ZiBPlatformEvents::Game::Request_GetisTravelGameplay);
        const auto timerVariant =
            bus.Request<std::string>(CoreEvents::ABTest::Request_FindABValue, std::string("GameplayTimer"));
        _disableTimer = travel && !timerVariant.empty() && timerVariant == "Disabled";
        Show(_adTooltipContainer, false);
        Show(_timerContainer, !_disableTimer);

        AutoDestroy = true;
        _gameplayScreenDTO = std::dynamic_pointer_cast<GameplayScreenDTO>(dto());
        if (!_gameplayScreenDTO) {
            throw std::invalid_argument("the screen was handed no GameplayScreenDTO");
        }
        const auto& data = *_gameplayScreenDTO;
        _isLevelEditorMode = data.IsLevelEditorMode;

        if (data.ProgressTarget < 1) {
            Show(_topbarDefaultContainer, true);
            Show(_topbarProgressContainer, false);
            if (_levelText) {
                if (bus.Request<bool>(ZiBPlatformEvents::Game::Request_GetIsReplayModeActive)) {
                    _levelText->SetText("Replay<br>Mode");
                    _levelText->SetFontSize(42.0f);
                } else {
                    _levelText->SetText(fmt::format("Level {0}", data.LevelIndex));
                    _levelText->SetFontSize(56.0f);
                }
                _levelText->SetFontSizeMax(_levelText->fontSize());
            }
        } else {
            Show(_topbarDefaultContainer, false);
            Show(_topbarProgressContainer, true);
            if (_topbarProgressText) {
                _topbarProgressText->SetText(fmt::format("{0}/{1}", data.LevelIndex, data.ProgressTarget));
            }
            if (_topbarProgressFill) {
                _topbarProgressFill->SetFillAmount(static_cast<float>(data.LevelIndex) /
                                                   static_cast<float>(data.ProgressTarget));
            }
        }

        Show(_levelMeter, _levelMeter && data.LevelData.Gameboards.size() == 2);
        if (_rewardBannerContainter) {
            const bool rewards = !data.LevelRewards.empty();
            Show(_rewardBannerContainter, rewards);
            if (rewards && _levelRewards) {
                _levelRewards->SetRewards(data.LevelRewards);
            }
        }
        Show(_stage02Dot, data.PuzzleIndex == 1);

        for (const auto& [visuals, group] : {std::pair{_outOfMovesVisuals, _outOfMovesCanvasGroup},
                                             std::pair{_skipLevelAdVisuals, _skipLevelAdCanvasGroup}}) {
            Show(visuals, false);
            if (group) {
                group->SetAlpha(0.0f);
            }
        }

        _prevTime = -1;
        _final30Shake = false;
        _shownSecond = -1;
        UpdateBoardTime(data.BoardTime);

        auto settings = GameplaySettings();
        const bool retryLimited = settings ? settings->RetryLimitedToPuzzle : true;
        if (_boosterReplayButton) {
            _boosterReplayButton->gameObject().SetActive(!retryLimited &&
                                                         (data.PuzzleIndex >= 1 || _isLevelEditorMode));
        }
        EnableBoosterButtons();

        SetSortingLayer(false);
        if (_gameboardRectTransform) {
            Platform::UI::LayoutRebuilder::MarkLayoutForRebuild(*_gameboardRectTransform);
        }
        if (_noAdbtn) {
            auto record = bus.Request<std::shared_ptr<PersistentData::ZiBPersistentUserDataDTO>>(
                CoreEvents::PersistentUserData::Request_GetPUDObject);
            _noAdbtn->gameObject().SetActive(!(record && record->BNRAFU));
        }

        FinishLater(std::static_pointer_cast<GameplayScreen>(SharedFromThis()), _lifetime.Token()).Forget();
    } catch (const std::exception& error) {
        CustomLogger::LogError(this, fmt::format("GameplayScreen initialization failed. Exception: {0}",
                                                 Platform::DescribeException(error)));
    }
}

Platform::Task<> GameplayScreen::FinishLater(std::weak_ptr<GameplayScreen> screen,
                                             Platform::CancellationToken token) {
    try {
        auto wait = Platform::DelayFrame(static_cast<int>(FramesBeforeReady), token);
        co_await wait;
    } catch (const Platform::OperationCanceledException&) {
        co_return;
    }
    auto alive = screen.lock();
    if (!alive || alive->IsDestroyed()) {
        co_return;
    }
    try {
        alive->FinishInitialization();
    } catch (const std::exception& error) {
        CustomLogger::LogError(alive.get(),
                               fmt::format("GameplayScreen initialization failed. Exception: {0}",
                                           Platform::DescribeException(error)));
    }
}

void GameplayScreen::FinishInitialization() {
    const auto& data = _gameplayScreenDTO;
    if (!data) {
        return;
    }
    if (data->GameboardScaler && !data->GameboardScaler->IsDestroyed()) {
        data->GameboardScaler->Initialize(_canvas, _gameboardRectTransform);
    }
    if (data->OnInitialized) {
        data->OnInitialized();
    }
    if (_tapEffect && !_tapEffect->IsDestroyed()) {
        _tapEffect->Initialize();
    }
    CustomLogger::Log(this, "GameplayScreen initialized", Platform::Color::white());
    EventManager::Instance().Trigger(CoreEvents::Advertisements::Trigger_UnhideBannerCloseBtn);
    _cameraShake = std::make_unique<Platform::CameraShake>();
}

void GameplayScreen::SetSortingLayer(bool afterBackground) {
    auto config = Gameplay::ZibGameplayLocalConfiguration::Instance();
    if (!_canvas || !config) {
        return;
    }
    _canvas->SetSortingLayerID(afterBackground ? config->AfterBackgroundSortingLayer
                                               : config->DefaultUIScreenSortingLayer);
}

// ---- timer

void GameplayScreen::UpdateBoardTime(float seconds) {
    if (_disableTimer) {
        return;
    }
    const int t = static_cast<int>(std::ceil(seconds));
    if (_timerText && t != _shownSecond) {
        _shownSecond = t;
        _timerText->SetText(fmt::format("{0}:{1:02}", t / 60, t % 60));
    }
    if (t == 30 && !_final30Shake) {
        _final30Shake = true;
        ShakeTimer();
        EventManager::Instance().Trigger(CoreEvents::Haptic::Trigger_HapticConstantFeedback, 0.5f, 0.5f);
    } else if (t <= 10) {
        FinalCountdown(t);
    }
}

void GameplayScreen::FinalCountdown(int seconds) {
    if (_prevTime == -1) {
        _prevTime = 10;
        PulseTimer();
    } else if (seconds < _prevTime) {
        _prevTime = seconds;
        PulseTimer();
    }
}

void GameplayScreen::PulseTimer() {
    if (_timerText) {
        auto& text = _timerText->transform();
        // A pulse still running ends at its rest scale first, so pulses never drift.
        if (_timerPulse && _timerPulse->IsActive()) {
            _timerPulse->Kill(true);
        }
        text.SetLocalScale(Platform::Vector3::one());
        _timerPulse = Platform::Tweens::PunchScale(text, {0.2f, 0.2f, 0.2f}, 0.35f, 1, 1.0f)
                          ->SetEase(Platform::Ease::OutBack)
                          ->SetTarget(&transform());
    }
    EventManager::Instance().Trigger(CoreEvents::Haptic::Trigger_HapticFeedback, 0.6f, 1.0f);
}

void GameplayScreen::ShakeTimer() {
    if (!_timerText) {
        return;
    }
    // The rotation swings about z by up to 10 degrees, 20 times, fading out over half a second.
    constexpr float Duration = 0.5f;
    constexpr float Strength = 10.0f;
    constexpr int Vibrato = 20;
    std::weak_ptr<Platform::UI::Text> weak = _timerText;
    Platform::Tweens::Float(0.0f, 1.0f, Duration, [weak](float p) {
        auto text = weak.lock();
        if (!text || text->IsDestroyed()) {
            return;
        }
        const float swing = std::sin(p * static_cast<float>(Vibrato) * std::numbers::pi_v<float>);
        text->transform().SetLocalEulerAngles({0.0f, 0.0f, Strength * (1.0f - p) * swing});
    })->SetTarget(&transform());
}

// ---- boosters

void GameplayScreen::OnBoosterButtonPressed(PowerupType type, const std::string& startBoosterEvent) {
    auto& bus = EventManager::Instance();
    _isLevelEditorMode = bus.Request<bool>(CoreEvents::Gameplay::Request_IsLevelEditorMode);
    if (_isLevelEditorMode) {
        bus.Trigger(VIDazedize::Managers::EventKey(startBoosterEvent));
        return;
    }
    auto popup = std::make_shared<Popups::BoosterPurchasePopupDTO>();
    popup->LevelID = _gameplayScreenDTO ? _gameplayScreenDTO->LevelIndex : 0;
    popup->PuzzleIndex = _gameplayScreenDTO ? _gameplayScreenDTO->PuzzleIndex : 0;
    popup->PowerupType = type;
    popup->AmountUsedThisPuzzle =
        bus.Request<int>(ZibGameplayEvents::Boosters::Request_UsageCountForpowerup, type);
    popup->CorrelationID = Platform::Guid::NewGuid().ToString();
    popup->PurchaseEvent = startBoosterEvent;
    bus.Trigger(CoreEvents::UI::Trigger_PushPopup, std::string(BoosterPurchasePopupName),
                std::static_pointer_cast<VIDazedize::UI::Managers::Popups::PopupBaseDTO>(popup));
}

void GameplayScreen::EnableBoosterButtons() {
    auto& bus = EventManager::Instance();
    SetInteractable(_boosterUndoButton, bus.Request<bool>(ZibGameplayEvents::Boosters::Request_UndoEnabled));
    SetInteractable(_boosterRemoveScrewButton,
                    bus.Request<bool>(ZibGameplayEvents::Boosters::Request_RemoveScrewEnabled));
    SetInteractable(_boosterHammerButton,
                    bus.Request<bool>(ZibGameplayEvents::Boosters::Request_HammerEnabled));
    SetInteractable(_boosterReplayButton, true);
}

void GameplayScreen::DisableBoosterButtons() {
    for (const auto* button :
         {&_boosterUndoButton, &_boosterRemoveScrewButton, &_boosterHammerButton, &_boosterReplayButton}) {
        SetInteractable(*button, false);
    }
}

void GameplayScreen::OnUndoPressed() {
    OnBoosterButtonPressed(PowerupType::Undo, std::string(BoosterButtons[0].startKey.Text()));
}
void GameplayScreen::OnRemoveScrewPressed() {
    OnBoosterButtonPressed(PowerupType::RemoveScrew, std::string(BoosterButtons[1].startKey.Text()));
}
void GameplayScreen::OnHammerPressed() {
    OnBoosterButtonPressed(PowerupType::Hammer, std::string(BoosterButtons[2].startKey.Text()));
}
void GameplayScreen::OnReplayPressed() {
    OnBoosterButtonPressed(PowerupType::Replay, std::string(BoosterButtons[3].startKey.Text()));
}

void GameplayScreen::OnPausePressed() {
    SetTapEffects(false);
    EventManager::Instance().Trigger(ZiBPlatformEvents::GameActions::Trigger_OpenGamePause);
}

void GameplayScreen::OnNoAdsPressed() {
    auto crm = EventManager::Instance().Request<std::shared_ptr<VIDazedize::Settings::CRMSettingsBase>>(
        CoreEvents::VIDazedizeAppSettings::Request_GetCRMSettings);
    if (!crm) {
        return;
    }
    EventManager::Instance().Trigger(CoreEvents::CRM::Trigger_ShowCRMGenericPopup, crm->RemoveAdCRMContentID);
}

void GameplayScreen::SetTapEffects(bool on) {
    if (_tapEffect && !_tapEffect->IsDestroyed()) {
        _tapEffect->SetEnableEffect(on);
    }
}

void GameplayScreen::OnBoardTimeChanged(const Platform::ArgsPtr& args) {
    UpdateBoardTime(Extensions::GetNextArgAndDispose<float>(args));
}

void GameplayScreen::OnUndoEnabledChanged(const Platform::ArgsPtr& args) {
    SetInteractable(_boosterUndoButton, Extensions::GetNextArgAndDispose<bool>(args));
}

void GameplayScreen::OnRemoveScrewEnabledChanged(const Platform::ArgsPtr& args) {
    SetInteractable(_boosterRemoveScrewButton, Extensions::GetNextArgAndDispose<bool>(args));
}

void GameplayScreen::OnHammerEnabledChanged(const Platform::ArgsPtr& args) {
    SetInteractable(_boosterHammerButton, Extensions::GetNextArgAndDispose<bool>(args));
}

void GameplayScreen::OnRemoveScrewStart(const Platform::ArgsPtr& args) {
    if (args) {
        args->ReleaseCursor();
    }
    DisableBoosterButtons();
}

void GameplayScreen::OnRemoveScrewEnd(const Platform::ArgsPtr& args) {
    if (args) {
        args->ReleaseCursor();
    }
    EnableBoosterButtons();
}

void GameplayScreen::OnHammerStart(const Platform::ArgsPtr& args) {
    if (args) {
        args->ReleaseCursor();
    }
    SetSortingLayer(true);
    Show(_powerupHammerOverlay, true);
    DisableBoosterButtons();
}

void GameplayScreen::OnHammerEnd(const Platform::ArgsPtr& args) {
    if (args) {
        args->ReleaseCursor();
    }
    SetSortingLayer(false);
    Show(_powerupHammerOverlay, false);
    EnableBoosterButtons();
}

void GameplayScreen::OnLightingZapStart(const Platform::ArgsPtr& args) {
    if (args) {
        args->ReleaseCursor();
    }
    if (!Showing() || !_powerupLightningOverlay || !_lightningIcon) {
        return;
    }
    Show(_powerupLightningOverlay, true);
    auto& icon = _lightningIcon->transform();
    icon.SetLocalScale(Platform::Vector3::zero());
    Platform::Tweens::LocalScale(icon, Platform::Vector3::one(), 0.35f)
        ->SetEase(Platform::Ease::OutBack)
        ->SetTarget(&transform());
    Platform::Tweens::LocalScale(icon, {0.25f, 0.25f, 0.25f}, 0.5f)->SetDelay(0.5f)->SetTarget(&transform());
    auto overlayRect = Rect(_powerupLightningOverlay);
    const float top = overlayRect ? overlayRect->rect().yMax() : 960.0f;
    std::weak_ptr<Platform::SceneObject> overlay = _powerupLightningOverlay;
    std::weak_ptr<Platform::SceneObject> iconObject = _lightningIcon;
    auto position = icon.localPosition();
    Platform::Tweens::LocalMove(icon, {position.x, top + 300.0f, position.z}, 0.5f)
        ->SetDelay(0.5f)
        ->SetEase(Platform::Ease::InBack)
        ->SetTarget(&transform())
        ->OnComplete([overlay, iconObject] {
            if (auto o = overlay.lock(); o && !o->IsDestroyed()) {
                o->SetActive(false);
            }
            if (auto i = iconObject.lock(); i && !i->IsDestroyed()) {
                i->transform().SetLocalPosition(Platform::Vector3::zero());
                i->transform().SetLocalScale(Platform::Vector3::one());
            }
        });
}

void GameplayScreen::OnShowPuzzleComplete(const Platform::ArgsPtr& args) {
    const bool show = Extensions::GetNextArgAndDispose<bool>(args);
    Show(_puzzleCompleteAnim, show);
    if (show) {
        EventManager::Instance().Trigger(CoreEvents::Haptic::Trigger_HapticConstantFeedback, 0.1f, 1.0f);
    }
}

void GameplayScreen::OnPauseGame(const Platform::ArgsPtr& args) {
    if (args) {
        args->ReleaseCursor();
    }
    SetTapEffects(false);
}

void GameplayScreen::OnResumeGame(const Platform::ArgsPtr& args) {
    if (args) {
        args->ReleaseCursor();
    }
    SetTapEffects(true);
}

void GameplayScreen::FadeGroup(const std::shared_ptr<Platform::UI::CanvasGroup>& group, float to,
                               float duration, std::function<void()> onComplete) {
    if (!group) {
        if (onComplete) {
            onComplete();
        }
        return;
    }
    std::weak_ptr<Platform::UI::CanvasGroup> weak = group;
    auto tween = Platform::Tweens::To<float>(
        *group,
        [weak] {
            auto g = weak.lock();
            return g ? g->alpha() : 0.0f;
        },
        [weak](float a) {
            if (auto g = weak.lock()) {
                g->SetAlpha(a);
            }
        },
        to, duration);
    tween->SetTarget(&transform());
    if (onComplete) {
        tween->OnComplete(std::move(onComplete));
    }
}

void GameplayScreen::OnOutOfMovesChanged(const Platform::ArgsPtr& args) {
    const bool outOfMoves = Extensions::GetNextArgAndDispose<bool>(args);
    if (!_outOfMovesVisuals) {
        return;
    }
    if (outOfMoves) {
        Show(_outOfMovesVisuals, true);
        FadeGroup(_outOfMovesCanvasGroup, 1.0f, 0.35f);
        if (auto rect = _outOfMovesBoosterButton
                            ? _outOfMovesBoosterButton->GetComponent<Platform::UI::RectTransform>()
                            : nullptr) {
            const auto rest = OutOfMovesOffset;
            rect->SetAnchoredPosition({rest.x + 1000.0f, rest.y});
            std::weak_ptr<Platform::UI::RectTransform> weak = rect;
            Platform::Tweens::To<Vector2>(
                *rect,
                [weak] {
                    auto r = weak.lock();
                    return r ? r->anchoredPosition() : Vector2::zero();
                },
                [weak](Vector2 v) {
                    if (auto r = weak.lock()) {
                        r->SetAnchoredPosition(v);
                    }
                },
                rest, 0.35f)
                ->SetDelay(0.35f)
                ->SetEase(Platform::Ease::OutBack)
                ->SetTarget(&transform());
        }
    } else {
        std::weak_ptr<Platform::SceneObject> visuals = _outOfMovesVisuals;
        FadeGroup(_outOfMovesCanvasGroup, 0.0f, 0.2f, [visuals] {
            if (auto v = visuals.lock(); v && !v->IsDestroyed()) {
                v->SetActive(false);
            }
        });
    }
}

void GameplayScreen::OnRemoveScrewButtonPressedEvent(const Platform::ArgsPtr& args) {
    if (args) {
        args->ReleaseCursor();
    }
    OnRemoveScrewPressed();
}

void GameplayScreen::OnBlockStatusChanged(const Platform::ArgsPtr& args) {
    if (args) {
        args->ReleaseCursor();
    }
    auto& bus = EventManager::Instance();
    auto record = bus.Request<std::shared_ptr<PersistentData::ZiBPersistentUserDataDTO>>(
        CoreEvents::PersistentUserData::Request_GetPUDObject);
    const bool blocked = record && record->BNRAFU;
    if (_noAdbtn) {
        _noAdbtn->gameObject().SetActive(!blocked);
    }
    if (blocked) {
        bus.Trigger(CoreEvents::Advertisements::Trigger_HideBannerCloseBtn);
    }
}

void GameplayScreen::OnBannerAdDisplayed(const Platform::ArgsPtr& args) {
    if (args) {
        args->ReleaseCursor();
    }
    EventManager::Instance().Trigger(CoreEvents::Advertisements::Trigger_ShowBannerCloseBtn);
}

// ---- tooltips

void GameplayScreen::HideTutorialTooltips() {
    for (const auto* tooltip : {&_unlockableHoleTooltip, &_screwPowerupTooltip}) {
        if (*tooltip && !(*tooltip)->IsDestroyed()) {
            (*tooltip)->gameObject().SetActive(false);
        }
    }
}

void GameplayScreen::OnPopupGainFocus(const Platform::ArgsPtr& args) {
    if (args) {
        args->ReleaseCursor();
    }
    HideTutorialTooltips();
}

void GameplayScreen::OnShowScrewPowerupTooltip(const Platform::ArgsPtr& args) {
    if (args) {
        args->ReleaseCursor();
    }
    if (!_screwPowerupTooltip) {
        return;
    }
    _screwPowerupTooltip->SetupBtn(
        std::string(ZibGameplayEvents::Boosters::Trigger_OnRemoveScrewButtonPressed.Text()), nullptr);
    EventManager::Instance().Trigger(CoreEvents::Analytics::Trigger_AnalyticEvent,
                                     std::string("Tutorials.FTUE.ScrewPowerupTutorialShown"));
}

void GameplayScreen::OnShowUnlockableHoleTooltip(const Platform::ArgsPtr& args) {
    if (args) {
        args->ReleaseCursor();
    }
    auto hole = EventManager::Instance().Request<std::shared_ptr<Gameplay::GameboardHole>>(
        ZiBPlatformEvents::Game::Request_UnlockableHolePosition);
    if (!hole || hole->IsDestroyed() || !_unlockableHoleTooltip) {
        return;
    }
    _unlockableHoleTooltip->SetupPosAndBtn(
        hole->transform(), std::string(ZibGameplayEvents::Boosters::Trigger_UnlockHoleRequested.Text()),
        Platform::Args::Of(hole));
    EventManager::Instance().Trigger(CoreEvents::Analytics::Trigger_AnalyticEvent,
                                     std::string("Tutorials.FTUE.UnlockableHoleShown"));
}

void GameplayScreen::OnShowAdTooltip(const Platform::ArgsPtr& args) {
    if (args) {
        args->ReleaseCursor();
    }
    const bool removeAdsShowing = _noAdbtn && !_noAdbtn->IsDestroyed() && _noAdbtn->isActiveAndEnabled() &&
                                  _noAdbtn->gameObject().activeInHierarchy();
    if (!removeAdsShowing || !_adTooltipContainer) {
        EventManager::Instance().Trigger(ZibGameplayEvents::Trigger_ResumeGameAfterAdTooltip);
        return;
    }
    _adTooltipContainer->SetActive(true);
    _adToolTipShownTime = Platform::DateTime::Now();
}

void GameplayScreen::HideAdTooltip() {
    Show(_adTooltipContainer, false);
    auto& bus = EventManager::Instance();
    bus.Trigger(ZibGameplayEvents::Trigger_ResumeGameAfterAdTooltip);
    bus.Trigger(ZiBPlatformEvents::Game::Trigger_HideAdTooltip);
}

// ---- combos

const std::vector<std::shared_ptr<ComboTextUI>>& GameplayScreen::ComboTexts(int tier) const {
    switch (tier) {
    case 2:
        return _combo2;
    case 3:
        return _combo3;
    case 4:
        return _combo4;
    default:
        return _combo5;
    }
}

void GameplayScreen::OnDestroyComboIncrement(const Platform::ArgsPtr& args) {
    const int streak = Extensions::GetNextArg<int>(args);
    const auto position = Extensions::GetNextArg<Platform::Vector3>(args);
    const auto targets = Extensions::GetNextArgAndDispose<std::vector<int>>(args);
    ComboMessaging(streak, position.x, position.y, targets);
}

void GameplayScreen::ComboMessaging(int streak, float worldX, float worldY, const std::vector<int>& targets) {
    if (_cameraShake) {
        _cameraShake->SetDuration(0.2f);
    }
    const std::vector<std::shared_ptr<ComboTextUI>>* lists[] = {&_combo2, &_combo3, &_combo4, &_combo5};
    int tier = -1;
    for (std::size_t i = 0; i < std::size(lists) && i < targets.size(); ++i) {
        if (streak == targets[i]) {
            tier = static_cast<int>(i);
            break;
        }
    }
    if (tier < 0) {
        return;
    }
    if (tier == 3 && _cameraShake) {
        _cameraShake->SetDuration(0.5f);
    }
    const auto& list = *lists[tier];
    if (list.empty()) {
        return;
    }
    try {
        auto settings = GameplaySettings();
        if (!settings || settings->ComboHapticsEnabled) {
            EventManager::Instance().Trigger(CoreEvents::Haptic::Trigger_HapticFeedback,
                                             ComboAmplitudes[tier], 1.0f);
        }
        if ((!settings || settings->ComboShakeEnabled) && _cameraShake) {
            _shakeTime = 0.0f;
            _cameraShake->SetEnabled(true);
            _cameraShake->SetShakeStrength({0.04f, 0.04f, 0.04f});
            _cameraShake->StartShake();
        }
        std::shared_ptr<ComboTextUI> chosen;
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            if (*it && !(*it)->IsDestroyed() && !(*it)->gameObject().activeSelf()) {
                chosen = *it;
                break;
            }
        }
        if (!chosen) {
            chosen = list.front();
        }
        if (chosen && !chosen->IsDestroyed()) {
            chosen->Play(worldX, worldY);
        }
    } catch (const std::exception& error) {
        CustomLogger::LogError(this, fmt::format("ZibBaseGameplayManager comboStreak:{0} exception: {1}",
                                                 streak, Platform::DescribeException(error)));
    }
}

void GameplayScreen::Update() {
    ScreenBase::Update();
    // The touch is polled directly: nothing here asks the bus.
    if (_adTooltipContainer && _adTooltipContainer->activeSelf() &&
        Platform::Touchscreen::wasPressedThisFrame() &&
        (Platform::DateTime::Now() - _adToolTipShownTime).TotalSeconds() > 1.0) {
        HideAdTooltip();
    }
    if (_cameraShake && _cameraShake->enabled() && _cameraShake->IsShaking()) {
        _cameraShake->Animate(_shakeTime);
        _shakeTime += Platform::Time::deltaTime();
    }
}

// ---- added time

Platform::Value GameplayScreen::OnDisplayAdditionalTime(const Platform::ArgsPtr& args) {
    const float seconds = Extensions::GetNextArgAndDispose<float>(args);
    if (!Showing()) {
        return Platform::Value();
    }
    return Platform::Value(OnTimeAdded(seconds));
}

namespace {
Platform::Task<> AwaitSequence(std::shared_ptr<Platform::Tween> sequence) {
    try {
        auto done = sequence->ToTask();
        co_await done;
    } catch (const Platform::OperationCanceledException&) {
        // Killed with the screen: the wait ends all the same.
    }
}
} // namespace

Platform::Task<> GameplayScreen::OnTimeAdded(float seconds) {
    if (!Showing() || !_timeAddedContentContainer || !_timerText) {
        return Platform::Task<>::CompletedTask();
    }
    auto& container = _timeAddedContentContainer->transform();
    const auto start = container.localPosition();
    if (_timeAddedText) {
        _timeAddedText->SetText(fmt::format("+{0}", seconds));
    }
    auto sequence = Platform::Tweens::Sequence();
    sequence->Pause();
    sequence->SetTarget(&transform());

    container.SetLocalScale(Platform::Vector3::zero());
    sequence->Append(Platform::Tweens::LocalScale(container, Platform::Vector3::one(), 0.35f)
                         ->SetEase(Platform::Ease::OutBack));
    const auto destination =
        _timeAddedDestination ? _timeAddedDestination->transform().position() : container.position();
    auto* parent = container.parent();
    const auto destinationLocal = parent ? parent->InverseTransformPoint(destination) : destination;
    sequence->Append(
        Platform::Tweens::LocalMove(container, destinationLocal, 0.35f)->SetEase(Platform::Ease::InBack));
    sequence->Join(
        Platform::Tweens::LocalScale(container, {1.5f, 1.5f, 1.5f}, 0.35f)->SetEase(Platform::Ease::OutBack));

    // One jump onto the timer: the way there eased, an arc of 0.75 of the timer's height unit above it.
    const auto timerLocal = parent ? parent->InverseTransformPoint(_timerText->transform().position())
                                   : _timerText->transform().position();
    constexpr float JumpPower = 0.75f;
    struct JumpStart {
        bool taken = false;
        Platform::Vector3 from;
    };
    auto jumpStart = std::make_shared<JumpStart>();
    std::weak_ptr<Platform::SceneObject> content = _timeAddedContentContainer;
    auto jump = Platform::Tweens::Float(0.0f, 1.0f, 0.35f, [content, jumpStart, timerLocal](float p) {
        auto object = content.lock();
        if (!object || object->IsDestroyed()) {
            return;
        }
        if (!jumpStart->taken) {
            jumpStart->taken = true;
            jumpStart->from = object->transform().localPosition();
        }
        const float eased = Platform::Evaluate(Platform::Ease::InQuart, p);
        const auto from = jumpStart->from;
        auto at = from + (timerLocal - from) * eased;
        // The arc's height in local units: the jump power times the reference screen's hundred units.
        at.y += JumpPower * 100.0f * std::sin(p * std::numbers::pi_v<float>);
        object->transform().SetLocalPosition(at);
    });
    sequence->Append(jump);
    sequence->Join(Platform::Tweens::LocalScaleY(container, 0.0f, 0.2f)
                       ->SetDelay(0.15f)
                       ->SetEase(Platform::Ease::InBack));

    std::weak_ptr<GameplayScreen> weak = std::static_pointer_cast<GameplayScreen>(SharedFromThis());
    sequence->AppendCallback([weak] {
        auto self = weak.lock();
        if (!self || self->IsDestroyed() || self->_lifetime.IsCancellationRequested()) {
            return;
        }
        Show(self->_timeAddedFX, true);
        auto& bus = EventManager::Instance();
        bus.Trigger(CoreEvents::Haptic::Trigger_HapticFeedback, 0.6f, 1.0f);
        bus.Trigger(CoreEvents::Audio::Trigger_AudioPlay,
                    VIDazedize::Settings::Audio::AudioTypeId::SFX_Booster_TimeAdded);
    });
    sequence->AppendCallback([weak, start] {
        auto owner = weak.lock();
        if (!owner || owner->IsDestroyed()) {
            return;
        }
        Platform::Tweens::DelayedCall(
            0.35f,
            [weak, start] {
                auto self = weak.lock();
                if (!self || self->IsDestroyed() || self->_lifetime.IsCancellationRequested()) {
                    return;
                }
                Show(self->_powerupTimeAddedOverlay, false);
                if (self->_timeAddedContentContainer) {
                    auto& box = self->_timeAddedContentContainer->transform();
                    box.SetLocalPosition(start);
                    // The sequence leaves it flattened; the next one starts from a whole box.
                    box.SetLocalScale(Platform::Vector3::one());
                }
                Show(self->_timeAddedFX, false);
            },
            true)
            ->SetTarget(&owner->transform());
    });

    Show(_powerupTimeAddedOverlay, true);
    sequence->Play();
    _final30Shake = false;
    _prevTime = -1;
    return AwaitSequence(sequence);
}

} // namespace ZiBPlatform::UI::Screens
