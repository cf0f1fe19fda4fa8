/*
 * Runs the screen around a puzzle board: top bar, timer, booster buttons with prices, tooltips and
 * the remove-ads button. Initialize sets up what follows from the DTO and the bus, then
 * FinishLater waits a few frames before the board is fitted and the DTO's OnInitialized called.
 * From then on bus events, listed in RegisterEventDTOs, and button taps drive the screen, which
 * often answers with further events. Its tweens are targeted at the screen's transform and its
 * wait holds _lifetime's token, so disabling or destroying the screen can end them.
 */
#include "Scripts/UIScripts/Screens/Gameplay/GameplayScreen.h"

#include "Core/Managers/Advertisements/AdManagerPlacements.h"
#include "Scripts/PlatformCore/Managers/Powerups/PowerupConfigDTO.h"
#include "Scripts/UIScripts/Screens/Gameplay/GameplayScreenParts.h"
#include "Scripts/UIScripts/UiUtils/TweenUtils.h"
#include "Scripts/Util/StringCustomFormats.h"

namespace ZiBPlatform::UI::Screens {

using namespace GameplayScreenParts;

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
    // Reaches the timer's pulse and shake and the group fades, since they name this transform as
    // their target whatever object they move.
    Platform::Tweens::Kill(&transform());
    DetachClickHandlers();
    ScreenBase::OnDisable();
    // Counterpart of Trigger_UnhideBannerCloseBtn, which FinishInitialization sends once the
    // screen is ready.
    EventManager::Instance().Trigger(CoreEvents::Advertisements::Trigger_TempHideBannerCloseBtn);
}

void GameplayScreen::OnDestroy() {
    // Cancelled first, so a FinishLater still counting frames stops before the screen is taken
    // apart.
    _lifetime.Cancel();
    // Null when the screen goes before FinishInitialization has run, because the shake is created
    // there.
    if (_cameraShake) {
        _cameraShake->StopShake();
    }
    // Does nothing when OnDisable has already detached the buttons; the flag in
    // DetachClickHandlers makes the second call harmless.
    DetachClickHandlers();
    ScreenBase::OnDestroy();
}

// True when the screen itself is alive and its object exists, isn't destroyed and is active along
// with its parents.
bool GameplayScreen::Showing() const {
    auto object = gameObjectPtr();
    return !IsDestroyed() && object && !object->IsDestroyed() && object->activeInHierarchy();
}

void GameplayScreen::AttachClickHandlers() {
    // The flag keeps a repeated call from adding a second set of listeners, which would run each
    // handler twice per tap.
    if (_clickHandlersAttached) {
        return;
    }
    _clickHandlersAttached = true;
    using Listener = Platform::UI::UIEvent<>::Listener;
    auto attach = [](const std::shared_ptr<Platform::UI::Button>& button, Listener listener) {
        // A layout may leave buttons out. One that is still unset here stays without its handler
        // until the next detach and attach, because the flag is set either way.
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
    attach(_outOfMovesBoosterButton, Listener::Bind(this, &GameplayScreen::OnOutOfMovesBoosterPressed));
    attach(_skipLevelAdButton, Listener::Bind(this, &GameplayScreen::OnSkipLevelAdPressed));
}

void GameplayScreen::DetachClickHandlers() {
    if (!_clickHandlersAttached) {
        return;
    }
    _clickHandlersAttached = false;
    // Clears the buttons completely instead of removing bindings one by one, so a listener put on
    // them from elsewhere goes too. A button added to AttachClickHandlers belongs in this list as
    // well.
    for (const auto* button :
         {&_pauseButton, &_noAdbtn, &_boosterUndoButton, &_boosterRemoveScrewButton, &_boosterHammerButton,
          &_boosterReplayButton, &_outOfMovesBoosterButton, &_skipLevelAdButton}) {
        if (*button) {
            (*button)->onClick().RemoveAllListeners();
        }
    }
}

void GameplayScreen::RegisterEventDTOs() {
    ScreenBase::RegisterEventDTOs();
    // Only records the pairs of key text and listener in _eventHandlers; nothing is added to the
    // bus at this point. A new event handler needs its entry here.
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
    listen(ZibGameplayEvents::Trigger_ShowSkipLevelAd, EventListener::Bind(this, &S::OnShowSkipLevelAd));
    listen(CoreEvents::Advertisements::Trigger_OnRewardedAdLoaded,
           EventListener::Bind(this, &S::OnRewardedAdLoaded));
    listen(ZiBPlatformEvents::Game::Trigger_ShowAdTooltip, EventListener::Bind(this, &S::OnShowAdTooltip));
    listen(ZiBPlatformEvents::Game::Trigger_ShowScrewPowerupTooltip,
           EventListener::Bind(this, &S::OnShowScrewPowerupTooltip));
    listen(ZiBPlatformEvents::Game::Trigger_ShowUnlockableHoleTooltip,
           EventListener::Bind(this, &S::OnShowUnlockableHoleTooltip));
    listen(CoreEvents::UI::Trigger_OnPopupGainFocus, EventListener::Bind(this, &S::OnPopupGainFocus));
    // Requests return a value to the asker, so this one goes into a separate table with a
    // RequestHandler.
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
        // The timer goes away only in travel gameplay and only for the exact value "Disabled"; an
        // empty or other value keeps it. This must be settled before UpdateBoardTime below, which
        // returns at once when the timer is off.
        _disableTimer = travel && !timerVariant.empty() && timerVariant == "Disabled";
        SetActiveIfPresent(_adTooltipContainer, false);
        SetActiveIfPresent(_timerContainer, !_disableTimer);

        AutoDestroy = true;
        _gameplayScreenDTO = std::dynamic_pointer_cast<GameplayScreenDTO>(dto());
        // The throw lands in this method's own catch: the error is logged, FinishLater isn't
        // started and OnInitialized isn't called.
        if (!_gameplayScreenDTO) {
            throw std::invalid_argument("the screen was handed no GameplayScreenDTO");
        }
        const auto& data = *_gameplayScreenDTO;
        _isLevelEditorMode = data.IsLevelEditorMode;

        // A target below 1 means there is no progress to show, so the plain level label is used.
        // The other branch can therefore divide by the target without meeting zero.
        if (data.ProgressTarget < 1) {
            SetActiveIfPresent(_topbarDefaultContainer, true);
            SetActiveIfPresent(_topbarProgressContainer, false);
            if (_levelText) {
                if (bus.Request<bool>(ZiBPlatformEvents::Game::Request_GetIsReplayModeActive)) {
                    _levelText->SetText("Replay<br>Mode");
                    _levelText->SetFontSize(42.0f);
                } else {
                    _levelText->SetText(fmt::format("Level {0}", data.LevelIndex));
                    _levelText->SetFontSize(56.0f);
                }
                // Brings the maximum in line with the size just chosen, so "Replay Mode" is capped
                // at 42 and "Level 7" at 56.
                _levelText->SetFontSizeMax(_levelText->fontSize());
            }
        } else {
            SetActiveIfPresent(_topbarDefaultContainer, false);
            SetActiveIfPresent(_topbarProgressContainer, true);
            if (_topbarProgressText) {
                _topbarProgressText->SetText(fmt::format("{0}/{1}", data.LevelIndex, data.ProgressTarget));
            }
            if (_topbarProgressFill) {
                // Both sides are cast because whole-number division would give 0 for each
                // unfinished target. Level 3 of 4 fills 0.75 and the text reads "3/4".
                _topbarProgressFill->SetFillAmount(static_cast<float>(data.LevelIndex) /
                                                   static_cast<float>(data.ProgressTarget));
            }
        }

        // The meter stands for two stages, so a level with one board, or with three, hides it.
        SetActiveIfPresent(_levelMeter, _levelMeter && data.LevelData.Gameboards.size() == 2);
        if (_rewardBannerContainter) {
            const bool rewards = !data.LevelRewards.empty();
            SetActiveIfPresent(_rewardBannerContainter, rewards);
            if (rewards && _levelRewards) {
                _levelRewards->SetRewards(data.LevelRewards);
            }
        }
        SetActiveIfPresent(_stage02Dot, data.PuzzleIndex == 1);

        // Both prompts begin hidden and fully transparent, so a fade-in starts from nothing even
        // when the last one ended opaque.
        for (const auto& [visuals, group] : {std::pair{_outOfMovesVisuals, _outOfMovesCanvasGroup},
                                             std::pair{_skipLevelAdVisuals, _skipLevelAdCanvasGroup}}) {
            SetActiveIfPresent(visuals, false);
            if (group) {
                group->SetAlpha(0.0f);
            }
        }

        _skipLevelRewardAdUnitID = bus.Request<std::string>(
            CoreEvents::Advertisements::Request_AdInternalIdFromPlacement,
            VIDazedize::Managers::Advertisements::AdManagerPlacements::PlacementID::SkipLevelReward);
        _showSkipLevelAdOnAdLoaded = false;
        // These marks have to be reset before UpdateBoardTime. A _shownSecond of -1 matches no
        // time from 0 up, so the text is written at once; the other two let the 30-second shake
        // and the final countdown happen again.
        _prevTime = -1;
        _final30Shake = false;
        _shownSecond = -1;
        UpdateBoardTime(data.BoardTime);

        auto settings = GameplaySettings();
        // Without settings the retry counts as limited, which hides the replay button. Otherwise
        // it shows from the second board on, or on each board in the level editor.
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
            // The button is hidden only when a record exists and its BNRAFU flag is set; with no
            // record it stays visible.
            _noAdbtn->gameObject().SetActive(!(record && record->BNRAFU));
        }

        // The last step, so the frames are counted only after the set-up above has gone through.
        // The screen is passed weakly and the wait doesn't keep it alive.
        FinishLater(std::static_pointer_cast<GameplayScreen>(SharedFromThis()), _lifetime.Token()).Forget();
    } catch (const std::exception& error) {
        CustomLogger::LogError(this, fmt::format("GameplayScreen initialization failed. Exception: {0}",
                                                 Platform::DescribeException(error)));
    }
}

// Static, and given its own copies of the weak pointer and token, because it resumes long after
// Initialize has returned. A cancelled wait ends quietly, without a log entry.
Platform::Task<> GameplayScreen::FinishLater(std::weak_ptr<GameplayScreen> screen,
                                             Platform::CancellationToken token) {
    try {
        auto wait = Platform::DelayFrame(static_cast<int>(FramesBeforeReady), token);
        co_await wait;
    } catch (const Platform::OperationCanceledException&) {
        co_return;
    }
    auto alive = screen.lock();
    // The lock alone isn't enough: a destroyed screen can still be held by another shared pointer.
    if (!alive || alive->IsDestroyed()) {
        co_return;
    }
    // Nobody awaits this task and Initialize's catch no longer covers it, so a failure in the
    // second half is logged here.
    try {
        alive->FinishInitialization();
    } catch (const std::exception& error) {
        CustomLogger::LogError(alive.get(),
                               fmt::format("GameplayScreen initialization failed. Exception: {0}",
                                           Platform::DescribeException(error)));
    }
}

// The order matters: the board is fitted before OnInitialized tells the DTO's owner that the
// screen is ready. If a step throws, the later ones are skipped, including the banner event and
// the camera shake.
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

// The hammer moves the canvas to the after-background layer while it is in use; Initialize and
// OnHammerEnd put it back on the default screen layer. Without a canvas or configuration the layer
// stays as it is.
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
    // Rounding up keeps a started second on show: 0.4 seconds left reads "0:01", and "0:00"
    // appears only when the time is used up.
    const int t = static_cast<int>(std::ceil(seconds));
    // Calls that fall within the same second skip the text. The seconds are padded to two digits,
    // so 125 becomes "2:05".
    if (_timerText && t != _shownSecond) {
        _shownSecond = t;
        _timerText->SetText(fmt::format("{0}:{1:02}", t / 60, t % 60));
    }
    // Several calls can round to 30, from just above 29 up to 30, so the flag limits the shake and
    // its haptic to one. A clock that steps over that second gives none.
    if (t == 30 && !_final30Shake) {
        _final30Shake = true;
        ShakeTimer();
        EventManager::Instance().Trigger(CoreEvents::Haptic::Trigger_HapticConstantFeedback, 0.5f, 0.5f);
    } else if (t <= 10) {
        FinalCountdown(t);
    }
}

// Pulses once for each new lower second. -1 means the countdown hasn't begun; the first call sets
// the mark to 10. With 9.8 left the clock shows 10 and pulses, 9.4 still shows 10 and does
// nothing, 8.9 shows 9 and pulses again. The mark only falls here, so a clock put back up stays
// quiet until it drops below the mark or the mark is reset.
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
        // Also covers a text left at another scale with no active pulse, since the punch starts
        // from the scale it finds.
        text.SetLocalScale(Platform::Vector3::one());
        _timerPulse = Platform::Tweens::PunchScale(text, {0.2f, 0.2f, 0.2f}, 0.35f, 1, 1.0f)
                          ->SetEase(Platform::Ease::OutBack)
                          ->SetTarget(&transform());
    }
    // Outside the check on purpose of order: the haptic is sent even when the layout has no timer
    // text.
    EventManager::Instance().Trigger(CoreEvents::Haptic::Trigger_HapticFeedback, 0.6f, 1.0f);
}

void GameplayScreen::ShakeTimer() {
    if (!_timerText) {
        return;
    }
    // Half a second about z, up to 10 degrees, 20 swings, fading out, harmonic.
    Platform::Tweens::ShakeRotation(_timerText->transform(), 0.5f, {0.0f, 0.0f, 10.0f}, 20, 1.0f, true, true)
        ->SetTarget(&transform());
}

// ---- boosters

void GameplayScreen::OnBoosterButtonPressed(PowerupType type, const std::string& startBoosterEvent) {
    auto& bus = EventManager::Instance();
    // Asked anew at each press, which replaces the value Initialize took from the DTO.
    _isLevelEditorMode = bus.Request<bool>(CoreEvents::Gameplay::Request_IsLevelEditorMode);
    if (_isLevelEditorMode) {
        bus.Trigger(VIDazedize::Managers::EventKey(startBoosterEvent));
        return;
    }
    auto popup = std::make_shared<Popups::BoosterPurchasePopupDTO>();
    popup->LevelID = _gameplayScreenDTO ? _gameplayScreenDTO->LevelIndex : 0;
    popup->PuzzleIndex = _gameplayScreenDTO ? _gameplayScreenDTO->PuzzleIndex : 0;
    popup->PowerupType = type;
    // Counts earlier uses of this booster on the puzzle, the same figure RefreshBoosterPrices
    // feeds into CostForUsage for the badge.
    popup->AmountUsedThisPuzzle =
        bus.Request<int>(ZibGameplayEvents::Boosters::Request_UsageCountForpowerup, type);
    popup->CorrelationID = Platform::Guid::NewGuid().ToString();
    popup->PurchaseEvent = startBoosterEvent;
    bus.Trigger(CoreEvents::UI::Trigger_PushPopup, std::string(BoosterPurchasePopupName),
                std::static_pointer_cast<VIDazedize::UI::Managers::Popups::PopupBaseDTO>(popup));
}

// Asks the bus for each booster's present state instead of switching them all on, because it also
// runs when the remove-screw or hammer mode ends and, say, undo may have nothing to undo by then.
// Replay has no such state and is simply turned on.
void GameplayScreen::EnableBoosterButtons() {
    auto& bus = EventManager::Instance();
    SetInteractable(_boosterUndoButton, bus.Request<bool>(ZibGameplayEvents::Boosters::Request_UndoEnabled));
    SetInteractable(_boosterRemoveScrewButton,
                    bus.Request<bool>(ZibGameplayEvents::Boosters::Request_RemoveScrewEnabled));
    SetInteractable(_boosterHammerButton,
                    bus.Request<bool>(ZibGameplayEvents::Boosters::Request_HammerEnabled));
    SetInteractable(_boosterReplayButton, true);
    RefreshBoosterPrices();
}

void GameplayScreen::RefreshBoosterPrices() {
    auto& bus = EventManager::Instance();
    const bool editor =
        _isLevelEditorMode || bus.Request<bool>(CoreEvents::Gameplay::Request_IsLevelEditorMode);
    // _boosterPrices and BoosterButtons are matched by position, so their order must agree. The
    // loop stops at the shorter of the two.
    for (std::size_t i = 0; i < _boosterPrices.size() && i < std::size(BoosterButtons); ++i) {
        const auto& price = _boosterPrices[i];
        if (!price.badge || price.badge->IsDestroyed()) {
            continue;
        }
        const auto type = BoosterButtons[i].type;
        const auto config = editor ? nullptr
                                   : bus.Request<std::shared_ptr<Managers::PowerupConfigDTO>>(
                                         ZiBPlatformEvents::Powerups::Request_PowerupData, type);
        // No config covers both the level editor, where boosters are started without a purchase,
        // and a booster the bus has no data for. Either way the badge is hidden rather than left
        // with an old price.
        if (!config) {
            price.badge->SetActive(false);
            continue;
        }
        // The price depends on how often the booster has been used, so it is worked out again at
        // each refresh and not stored.
        const int used = bus.Request<int>(ZibGameplayEvents::Boosters::Request_UsageCountForpowerup, type);
        const auto cost = config->CostForUsage(used);
        if (price.amount) {
            price.amount->SetText(cost.ToString("0.##"));
        }
        if (price.icon) {
            price.icon->SetSprite(
                VIDazedize::Utils::StringCustomFormats::SpriteImagePath(config->CurrencyType));
        }
        price.badge->SetActive(true);
    }
}

std::shared_ptr<Platform::UI::Text> GameplayScreen::BoosterPriceText(Managers::PowerupType type) const {
    for (std::size_t i = 0; i < _boosterPrices.size() && i < std::size(BoosterButtons); ++i) {
        if (BoosterButtons[i].type == type) {
            return _boosterPrices[i].amount;
        }
    }
    // Reached when no price entry has this type; a caller must also expect null from an entry that
    // has no text.
    return nullptr;
}

void GameplayScreen::DisableBoosterButtons() {
    // Takes all four off together while one booster is being aimed; EnableBoosterButtons restores
    // those that are allowed.
    for (const auto* button :
         {&_boosterUndoButton, &_boosterRemoveScrewButton, &_boosterHammerButton, &_boosterReplayButton}) {
        SetInteractable(*button, false);
    }
}

void GameplayScreen::OnUndoPressed() {
    // The fixed indexes 0 to 3 here and in the next three methods rely on the table's order: undo,
    // remove screw, hammer, replay. Reordering it would pair a type with another booster's start
    // event.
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
    // Tap effects go off before the pause opens and come back in OnResumeGame.
    SetTapEffects(false);
    EventManager::Instance().Trigger(ZiBPlatformEvents::GameActions::Trigger_OpenGamePause);
}

void GameplayScreen::OnNoAdsPressed() {
    auto crm = EventManager::Instance().Request<std::shared_ptr<VIDazedize::Settings::CRMSettingsBase>>(
        CoreEvents::VIDazedizeAppSettings::Request_GetCRMSettings);
    // Without the settings there is no content ID to show, so the tap has no effect.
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
    // The price follows the usage count, which may have changed along with the enabled state, so
    // the badges are refreshed together with the button.
    RefreshBoosterPrices();
}

void GameplayScreen::OnRemoveScrewEnabledChanged(const Platform::ArgsPtr& args) {
    SetInteractable(_boosterRemoveScrewButton, Extensions::GetNextArgAndDispose<bool>(args));
    RefreshBoosterPrices();
}

void GameplayScreen::OnHammerEnabledChanged(const Platform::ArgsPtr& args) {
    SetInteractable(_boosterHammerButton, Extensions::GetNextArgAndDispose<bool>(args));
    RefreshBoosterPrices();
}

void GameplayScreen::OnRemoveScrewStart(const Platform::ArgsPtr& args) {
    if (args) {
        // Handlers that take no argument release the cursor themselves; those that read one leave
        // that to GetNextArgAndDispose.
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
    // Layer, overlay and buttons change together here, and OnHammerEnd has to reverse all three.
    SetSortingLayer(true);
    SetActiveIfPresent(_powerupHammerOverlay, true);
    DisableBoosterButtons();
}

void GameplayScreen::OnHammerEnd(const Platform::ArgsPtr& args) {
    if (args) {
        args->ReleaseCursor();
    }
    SetSortingLayer(false);
    SetActiveIfPresent(_powerupHammerOverlay, false);
    EnableBoosterButtons();
}

void GameplayScreen::OnShowPuzzleComplete(const Platform::ArgsPtr& args) {
    const bool show = Extensions::GetNextArgAndDispose<bool>(args);
    SetActiveIfPresent(_puzzleCompleteAnim, show);
    // The haptic accompanies the animation's appearance, not its removal.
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
    // A booster bought in the popup that just closed may have moved its price on.
    RefreshBoosterPrices();
}

void GameplayScreen::FadeGroup(const std::shared_ptr<Platform::UI::CanvasGroup>& group, float to,
                               float duration, std::function<void()> onComplete) {
    if (!group) {
        // With no group to fade, the follow-up runs at once so that the chain isn't broken. It may
        // therefore run before FadeGroup returns, and callers must have their state ready
        // beforehand.
        if (onComplete) {
            onComplete();
        }
        return;
    }
    // The tween is tied to this screen's transform, so the Kill in OnDisable reaches it.
    auto tween = Utils::TweenUtils::FadeGroup(group, to, duration, &transform());
    if (onComplete) {
        tween->OnComplete(std::move(onComplete));
    }
}

void GameplayScreen::OnRemoveScrewButtonPressedEvent(const Platform::ArgsPtr& args) {
    if (args) {
        args->ReleaseCursor();
    }
    // The screw tooltip's button is set up with this event, so a tap there takes the same path as
    // a tap on the booster button.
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
    // Only a blocked status sends the hide event; in the other case just the remove-ads button is
    // shown again.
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
    // Leaves the ad tooltip out, since closing that one must also send the events in
    // HideAdTooltip.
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
    // Returning here also skips the analytics event, so a tooltip that can't be set up isn't
    // counted as shown.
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
    // The hole can be missing or already destroyed when the answer arrives; its transform is
    // needed to place the tooltip.
    if (!hole || hole->IsDestroyed() || !_unlockableHoleTooltip) {
        return;
    }
    // The hole is passed along as the event's argument, so that the request names the hole the
    // tooltip points at.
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
    // The tooltip belongs to the remove-ads button. When that isn't visible, the resume event
    // HideAdTooltip would send goes out at once, so a game waiting for the tooltip to close isn't
    // left waiting.
    if (!removeAdsShowing || !_adTooltipContainer) {
        EventManager::Instance().Trigger(ZibGameplayEvents::Trigger_ResumeGameAfterAdTooltip);
        return;
    }
    _adTooltipContainer->SetActive(true);
    _adToolTipShownTime = Platform::DateTime::Now();
}

void GameplayScreen::HideAdTooltip() {
    // The container may be absent; both events are sent regardless, the resume first.
    SetActiveIfPresent(_adTooltipContainer, false);
    auto& bus = EventManager::Instance();
    bus.Trigger(ZibGameplayEvents::Trigger_ResumeGameAfterAdTooltip);
    bus.Trigger(ZiBPlatformEvents::Game::Trigger_HideAdTooltip);
}

} // namespace ZiBPlatform::UI::Screens
