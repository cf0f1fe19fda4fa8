/*
 * Runs the two rewarded-ad offers of the gameplay screen: a free screw removal when no moves are
 * left, and skipping the level. Bus events show or hide an offer, a button press asks for an ad,
 * and the ad's reward callback triggers the gameplay event that grants the result. The skip offer
 * may have to wait for its ad to load, and _showSkipLevelAdOnAdLoaded carries that wait from the
 * show request to the ad-loaded event. In level editor mode both buttons grant their result
 * directly, without an ad.
 */
#include "Scripts/UIScripts/Screens/Gameplay/GameplayScreen.h"

#include "Core/Managers/Advertisements/AdUnitDTO.h"
#include "Core/Managers/Advertisements/ShowRewardedAdDTO.h"
#include "Platform/Runtime/Text.h"
#include "Scripts/PlatformCore/Managers/Powerups/PowerupConfigDTO.h"
#include "Scripts/UIScripts/Popups/PowerupPurchase.h"
#include "Scripts/UIScripts/Screens/Gameplay/GameplayScreenParts.h"

namespace ZiBPlatform::UI::Screens {

using namespace GameplayScreenParts;

// ---- the out-of-moves and skip-level offers

void GameplayScreen::SlideIn(const std::shared_ptr<Platform::UI::Button>& button, float fromOffsetX) {
    // A missing button or one without a rect is skipped, leaving the offer to appear without the
    // slide.
    auto rect = button ? button->GetComponent<Platform::UI::RectTransform>() : nullptr;
    if (!rect) {
        return;
    }
    // The rest position is the template's; a slide still running ends there first.
    const auto rest = button.get() == _outOfMovesBoosterButton.get() ? OutOfMovesOffset : SkipLevelOffset;
    // The start position is set at once, so the button waits off to the side during the delay
    // instead of flashing at its rest place. With an offset of 1000 the 620-wide button starts
    // with its left edge at 690, beyond the reference screen's edge at 540.
    rect->SetAnchoredPosition({rest.x + fromOffsetX, rest.y});
    std::weak_ptr<Platform::UI::RectTransform> weak = rect;
    Platform::Tweens::To<Vector2>(
        *rect,
        [weak] {
            // The tween holds the rect weakly, so a screen closed in mid-slide isn't kept alive by
            // it.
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

void GameplayScreen::OnOutOfMovesChanged(const Platform::ArgsPtr& args) {
    // The argument is consumed before the early return, so the event's arguments are disposed of
    // even when there is nothing to show.
    const bool outOfMoves = Extensions::GetNextArgAndDispose<bool>(args);
    if (!_outOfMovesVisuals) {
        return;
    }
    if (outOfMoves) {
        SetActiveIfPresent(_outOfMovesVisuals, true);
        FadeGroup(_outOfMovesCanvasGroup, 1.0f, 0.35f);
        SlideIn(_outOfMovesBoosterButton, 1000.0f);
    } else {
        // The visuals stay active until the fade-out ends, since deactivating them now would cut
        // it short. The callback checks that they still exist by then.
        std::weak_ptr<Platform::SceneObject> visuals = _outOfMovesVisuals;
        FadeGroup(_outOfMovesCanvasGroup, 0.0f, 0.2f, [visuals] {
            if (auto v = visuals.lock(); v && !v->IsDestroyed()) {
                v->SetActive(false);
            }
        });
    }
}

// Grants the removal only from the reward callback. In editor mode the start event goes out
// directly and no purchase is reported.
void GameplayScreen::OnOutOfMovesBoosterPressed() {
    auto& bus = EventManager::Instance();
    if (_isLevelEditorMode) {
        bus.Trigger(ZibGameplayEvents::Boosters::Trigger_RemoveScrewStart,
                    Platform::Guid::NewGuid().ToString());
        return;
    }
    auto config = bus.Request<std::shared_ptr<Managers::PowerupConfigDTO>>(
        ZiBPlatformEvents::Powerups::Request_PowerupData, PowerupType::RemoveScrew);
    auto ad = std::make_shared<VIDazedize::Managers::Advertisements::ShowRewardedAdDTO>();
    // Without a config, or with no ad unit in it, the ID is an empty string and the request is
    // still sent.
    ad->AdUnitLocalId = config && config->AdUnitId ? *config->AdUnitId : std::string();
    std::weak_ptr<GameplayScreen> weak = std::static_pointer_cast<GameplayScreen>(SharedFromThis());
    // A failed or dismissed ad changes nothing: the offer stays.
    ad->OnRewardedAdReceivedReward =
        [weak](const std::shared_ptr<VIDazedize::Managers::Advertisements::AdUnitDTO>&) {
            // The ad can outlast the screen. If the screen is gone when the reward arrives,
            // neither the analytics nor the removal is triggered.
            auto self = weak.lock();
            if (!self || self->IsDestroyed()) {
                return;
            }
            // One new ID goes into both the purchase event and the start event, so the two can be
            // matched up.
            const std::string correlationID = Platform::Guid::NewGuid().ToString();
            // Sent before the start event, so the usage count is read before this removal begins.
            self->SendOutOfMovesBought(correlationID);
            EventManager::Instance().Trigger(ZibGameplayEvents::Boosters::Trigger_RemoveScrewStart,
                                             correlationID);
        };
    bus.Trigger(CoreEvents::Advertisements::Trigger_ShowRewardedAd, ad);
}

// Reports the removal as a power-up purchase paid for with an ad. Level and puzzle fall back to 0
// without a screen DTO, and a missing config gives currency None and a default amount.
void GameplayScreen::SendOutOfMovesBought(const std::string& correlationID) {
    auto& bus = EventManager::Instance();
    auto config = bus.Request<std::shared_ptr<Managers::PowerupConfigDTO>>(
        ZiBPlatformEvents::Powerups::Request_PowerupData, PowerupType::RemoveScrew);
    const int used =
        bus.Request<int>(ZibGameplayEvents::Boosters::Request_UsageCountForpowerup, PowerupType::RemoveScrew);
    const int level = _gameplayScreenDTO ? _gameplayScreenDTO->LevelIndex : 0;
    auto properties = Popups::PowerupPurchase::AnalyticsHead(
        level, _gameplayScreenDTO ? _gameplayScreenDTO->PuzzleIndex : 0);
    properties.push_back({"amountUsed", used});
    properties.push_back({"paidWithAd", true});
    properties.push_back({"freeUse", std::string("false")});
    properties.push_back({"costCurrencyType", config ? config->CurrencyType
                                                     : VIDazedize::Managers::Currencies::CurrencyType::None});
    // The cost is looked up for the current usage count, so it is the price this use would have
    // had in currency.
    properties.push_back({"costAmount", config ? config->CostForUsage(used) : Platform::Decimal()});
    properties.push_back({"correlationID", correlationID});
    properties.push_back({"powerup", std::string("RemoveScrew")});
    Popups::PowerupPurchase::Send(Popups::PowerupPurchase::PowerupBoughtEvent, std::move(properties));
}

// Shows the skip offer at once if its ad is ready, otherwise asks for a load and remembers to show
// it later. A repeated request during that wait, or a blank ad unit ID, does nothing.
void GameplayScreen::OnShowSkipLevelAd(const Platform::ArgsPtr& args) {
    if (args) {
        args->ReleaseCursor();
    }
    if (_showSkipLevelAdOnAdLoaded || Platform::Text::Trim(_skipLevelRewardAdUnitID).empty()) {
        return;
    }
    auto& bus = EventManager::Instance();
    if (bus.Request<bool>(CoreEvents::Advertisements::Request_IsRewardedAdLoaded, _skipLevelRewardAdUnitID,
                          false)) {
        HandleShowSkipLevelAd();
        return;
    }
    // Set before the load is triggered, so that an ad-loaded event arriving during the trigger
    // call already finds it.
    _showSkipLevelAdOnAdLoaded = true;
    bus.Trigger(CoreEvents::Advertisements::Trigger_LoadRewardedAd, _skipLevelRewardAdUnitID, false);
}

void GameplayScreen::OnRewardedAdLoaded(const Platform::ArgsPtr& args) {
    auto unit =
        Extensions::GetNextArgAndDispose<std::shared_ptr<VIDazedize::Managers::Advertisements::AdUnitDTO>>(
            args);
    // Loads of other ad units are ignored. A load of this unit enables the button even when no
    // show is pending, which is how a press that found no ad gets its button back.
    if (!unit || _skipLevelRewardAdUnitID.empty() || unit->Id != _skipLevelRewardAdUnitID) {
        return;
    }
    SetInteractable(_skipLevelAdButton, true);
    if (_showSkipLevelAdOnAdLoaded) {
        HandleShowSkipLevelAd();
    }
}

void GameplayScreen::HandleShowSkipLevelAd() {
    // Clearing the flag first lets a later request start a new wait, even if the offer turns out
    // to be visible already.
    _showSkipLevelAdOnAdLoaded = false;
    SetInteractable(_skipLevelAdButton, true);
    // An offer already on screen isn't faded or slid in a second time.
    if (!_skipLevelAdVisuals || _skipLevelAdVisuals->activeSelf()) {
        return;
    }
    SetActiveIfPresent(_skipLevelAdVisuals, true);
    FadeGroup(_skipLevelAdCanvasGroup, 1.0f, 0.35f);
    SlideIn(_skipLevelAdButton, -1000.0f);
}

void GameplayScreen::OnSkipLevelAdPressed() {
    // Disabled before anything else, so a second tap can't ask for another ad while the first
    // request is under way.
    SetInteractable(_skipLevelAdButton, false);
    auto& bus = EventManager::Instance();
    if (_isLevelEditorMode) {
        bus.Trigger(CoreEvents::Gameplay::Trigger_ForceLevelComplete);
        return;
    }
    if (Platform::Text::Trim(_skipLevelRewardAdUnitID).empty()) {
        CustomLogger::LogError(this, "Skip level ad unit ID is empty");
        return;
    }
    // A copy, which the callback captures by value so that it doesn't depend on the screen's field
    // later.
    const std::string unit = _skipLevelRewardAdUnitID;
    if (!bus.Request<bool>(CoreEvents::Advertisements::Request_IsRewardedAdLoaded, unit, false)) {
        // The button comes back with the ad-loaded event.
        bus.Trigger(CoreEvents::Advertisements::Trigger_LoadRewardedAd, unit, false);
        return;
    }
    auto ad = std::make_shared<VIDazedize::Managers::Advertisements::ShowRewardedAdDTO>();
    ad->AdUnitLocalId = unit;
    std::weak_ptr<GameplayScreen> weak = std::static_pointer_cast<GameplayScreen>(SharedFromThis());
    // Shared by the failed and dismissed callbacks: the button is enabled again and the next ad is
    // requested, unless the screen has gone.
    auto again = [weak, unit](const std::shared_ptr<VIDazedize::Managers::Advertisements::AdUnitDTO>&) {
        auto self = weak.lock();
        if (!self || self->IsDestroyed()) {
            return;
        }
        SetInteractable(self->_skipLevelAdButton, true);
        EventManager::Instance().Trigger(CoreEvents::Advertisements::Trigger_LoadRewardedAd, unit, false);
    };
    ad->OnRewardedAdDisplayFailed = again;
    ad->OnRewardedAdDismissed = again;
    // Captures nothing from the screen, so unlike the screw removal this reward is granted even if
    // the screen has been destroyed meanwhile.
    ad->OnRewardedAdReceivedReward =
        [](const std::shared_ptr<VIDazedize::Managers::Advertisements::AdUnitDTO>&) {
            EventManager::Instance().Trigger(CoreEvents::Gameplay::Trigger_ForceLevelComplete);
        };
    // The callbacks must all be set by now, since the ad may report back as soon as it is
    // triggered.
    bus.Trigger(CoreEvents::Advertisements::Trigger_ShowRewardedAd, ad);
}

} // namespace ZiBPlatform::UI::Screens
