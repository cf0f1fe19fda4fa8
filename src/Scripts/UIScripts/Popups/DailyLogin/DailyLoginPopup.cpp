/*
 * Builds the daily login popup in code and keeps it in step with the daily-login manager, which it
 * reaches through EventManager requests and triggers. RefreshUI is the hub: opening, a claim, the
 * ad's answer and an outside refresh event all lead to it, and it passes the manager's answers on
 * to SetRewards and SetButtons. Claims run the other way: a button asks the manager, and the rows
 * that come back pick the slot whose animation plays. The button animations are tweens targeted at
 * the popup and the delayed ad bonus waits on the _lifetime token, so OnDestroy can stop both.
 */
#include "Scripts/UIScripts/Popups/DailyLogin/DailyLoginPopup.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Settings/RewardsSettingsBase.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Core/UI/CustomImage.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Runtime/Vector3.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tasks/Awaitables.h"
#include "Platform/Tween/Tween.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Scripts/UIScripts/Popups/DailyLogin/DailyLoginRewardSlot.h"
#include "Scripts/UIScripts/Popups/PopupLayout.h"
#include "Scripts/UIScripts/UiUtils/Currency/CurrencyTemplate.h"
#include "Scripts/Util/StringCustomFormats.h"

#include <fmt/format.h>

namespace ZiBPlatform::UI::Popups {

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::EventManager;
using VIDazedize::UI::Templates::CurrencyTemplate;
using VIDazedize::Utils::CustomLogger;
using VIDazedize::Utils::Extensions;
using VIDazedize::Utils::StringCustomFormats;

namespace {

// The row split in RegisterTemplate, four and then three, is written for this number.
constexpr int SlotCount = 7;
// The most payouts a day can show; a slot logs and skips the display of rows beyond it.
constexpr int RowsPerSlot = 2;

} // namespace

// The builder fills the component's members as it creates each element. The push order matters:
// slot i in _rewards shows day i + 1, as SetRewards assumes.
void DailyLoginPopup::RegisterTemplate() {
    Platform::Templates::Register(TemplateKey, [](const std::shared_ptr<Platform::SceneObject>& root) {
        PopupLayout::MakePopupRoot(root);
        auto popup = root->AddComponent<DailyLoginPopup>();
        const Platform::Vector2 size(960.0f, 1400.0f);
        auto panel = PopupLayout::AddPanel(root, "Panel", size);
        PopupLayout::AddText(panel, "Title", "Daily Reward", PopupLayout::TitleFontSize, {0.0f, 625.0f},
                             {760.0f, 110.0f});
        popup->SetCloseBtn(PopupLayout::AddCloseButton(panel, size));
        // The balances the day's currencies fly to.
        popup->_balances.push_back(CurrencyTemplate::Create(panel, -170.0f, 530.0f));
        popup->_balances.push_back(CurrencyTemplate::Create(panel, 170.0f, 530.0f));
        // The index follows the push order above: the second balance is switched, the first keeps
        // the currency Create gave it.
        popup->_balances[1]->SetCurrencyType(VIDazedize::Managers::Currencies::CurrencyType::TicketsMajor);
        // Four days on the first row, three on the second.
        for (int i = 0; i < SlotCount; ++i) {
            const int row = i < 4 ? 0 : 1;
            const int column = row == 0 ? i : i - 4;
            const int columns = row == 0 ? 4 : 3;
            // Centres each row on x = 0 with 220 between slot centres: -330, -110, 110 and 330 for
            // the first row, -220, 0 and 220 for the second. Slots are 200 wide, so 20 stays free
            // between neighbours.
            const float x = (static_cast<float>(column) - static_cast<float>(columns - 1) / 2.0f) * 220.0f;
            const float y = row == 0 ? 360.0f : 60.0f;
            popup->_rewards.push_back(DailyLoginRewardSlot::Create(panel, x, y, RowsPerSlot));
        }
        popup->_claimBtn =
            PopupLayout::AddButton(panel, "ClaimButton", "Claim", {0.0f, -250.0f}, {560.0f, 140.0f});
        popup->_adBtn = PopupLayout::AddButton(panel, "AdButton", "Watch ad", {-60.0f, -430.0f},
                                               {440.0f, 140.0f}, {0.25f, 0.45f, 0.85f, 1.0f});
        // Both buttons dim while they cannot be pressed (a claimed day, a watched ad).
        for (const auto& button : {popup->_claimBtn, popup->_adBtn}) {
            button->SetTargetGraphic(button->gameObject().GetComponent<Platform::UI::Image>());
        }
        auto icon = PopupLayout::AddRect(panel, "AdRewardImage", {230.0f, -430.0f}, {80.0f, 80.0f});
        popup->_adRewardImage = icon->AddComponent<VIDazedize::UI::Utils::CustomImage>();
        popup->_adRewardImage->SetRaycastTarget(false);
        popup->_adRewardAmount =
            PopupLayout::AddText(panel, "AdRewardAmount", "x1", 40.0f, {330.0f, -430.0f}, {120.0f, 70.0f});
        popup->_adsBlockedDetectedContainer =
            PopupLayout::AddRect(panel, "AdsBlockedDetectedContainer", {0.0f, -570.0f}, {760.0f, 90.0f});
        PopupLayout::AddText(popup->_adsBlockedDetectedContainer, "Message", "Ad blocker detected", 36.0f,
                             {0.0f, 0.0f}, {760.0f, 90.0f});
        // Stays hidden until RefreshUI or the ad-block event turns it on.
        popup->_adsBlockedDetectedContainer->SetActive(false);
    });
}

void DailyLoginPopup::Awake() {
    PopupBase::Awake();
    using Listener = Platform::UI::UIEvent<>::Listener;
    // The listeners hold a raw pointer to the popup, so OnDestroy has to take them off again.
    if (_claimBtn) {
        _claimBtn->onClick().AddListener(Listener::Bind(this, &DailyLoginPopup::ClaimToday));
    }
    if (_adBtn) {
        _adBtn->onClick().AddListener(Listener::Bind(this, &DailyLoginPopup::ClaimWithAdToday));
    }
}

// Cancelling the token ends a bonus still waiting in RunClaimDailyAdReward. The tweens carry the
// popup as target because their callbacks capture it raw, so they must go before it does.
void DailyLoginPopup::OnDestroy() {
    _lifetime.Cancel();
    for (const auto* button : {&_claimBtn, &_adBtn}) {
        if (*button) {
            (*button)->onClick().RemoveAllListeners();
        }
    }
    Platform::Tweens::Kill(this);
    PopupBase::OnDestroy();
}

void DailyLoginPopup::OnDisable() {
    PopupBase::OnDisable();
    Platform::Tweens::Kill(this, false);
    // With the flag down, the next SetButtons may start the advertising again.
    _adAdvertised = false;
}

void DailyLoginPopup::RegisterEventDTOs() {
    PopupBase::RegisterEventDTOs();
    _eventHandlers.emplace_back(
        std::string(CoreEvents::Rewards::DailyLogin::Trigger_BonusRewardFromAd.Text()),
        EventListener::Bind(this, &DailyLoginPopup::OnBonusRewardFromAdReceived));
    _eventHandlers.emplace_back(
        std::string(CoreEvents::Rewards::DailyLogin::Trigger_RefreshDailyLoginPopup.Text()),
        EventListener::Bind(this, &DailyLoginPopup::OnRefreshDailyLoginPopup));
    _eventHandlers.emplace_back(
        std::string(CoreEvents::Advertisements::Trigger_AdBlockDetectedChanged.Text()),
        EventListener::Bind(this, &DailyLoginPopup::OnAdBlockDetectedChanged));
}

// Fetches the ad reward's currency and amount before the first refresh. They are kept, because
// RunClaimDailyAdReward needs them later; if they are missing, the label keeps its template text
// and the bonus animation is skipped.
void DailyLoginPopup::Initialize(const Platform::ArgsPtr& args) {
    PopupBase::Initialize(args);
    auto& bus = EventManager::Instance();
    _rewardsConfigSettings = bus.Request<std::shared_ptr<VIDazedize::Settings::RewardsSettingsBase>>(
        CoreEvents::VIDazedizeAppSettings::Request_GetRewardsSettings);
    if (_rewardsConfigSettings) {
        const std::string key = StringCustomFormats::GetCurrencyIconAssetKey(
            _rewardsConfigSettings->DailyLoginAdRewardCurrencyType);
        if (!key.empty() && _adRewardImage) {
            _adRewardImage->TryLoadSprite(key);
        }
        if (_adRewardAmount) {
            _adRewardAmount->SetText(fmt::format("x{0}", _rewardsConfigSettings->DailyLoginAdRewardAmount));
        }
    }
    RefreshUI();
    bus.Trigger(CoreEvents::Rewards::DailyLogin::Trigger_RefreshDailyLoginPopupAvailableAds);
}

// Asks the manager for everything anew and keeps no claim state of its own, so it can run at any
// point after a claim or an ad.
void DailyLoginPopup::RefreshUI() {
    auto& bus = EventManager::Instance();
    _rewardSettings = bus.Request<std::shared_ptr<VIDazedize::Managers::Rewards::RewardSettings>>(
        CoreEvents::Rewards::DailyLogin::Request_DailyLoginRewards);
    // Without reward settings the slots, the buttons and the ad-block note stay as they were.
    if (!_rewardSettings) {
        CustomLogger::LogError(this, "rewardSettings is null");
        return;
    }
    const int streak = bus.Request<int>(CoreEvents::Rewards::DailyLogin::Request_UsersDailyRewardStreak);
    const bool canClaim =
        bus.Request<bool>(CoreEvents::Rewards::DailyLogin::Request_IsDailyRewardAvailableToday);
    const bool canClaimAd =
        bus.Request<bool>(CoreEvents::Rewards::DailyLogin::Request_IsDailyRewardAdAvailableToday);
    // Stands in when the settings carry no daily list. SetRewards then reports index 0 as missing
    // and leaves the slots alone, while the buttons are still updated.
    static const std::vector<Row> none;
    SetRewards(streak,
               _rewardSettings->dailyLoginRewardSettings ? *_rewardSettings->dailyLoginRewardSettings : none,
               canClaim);
    SetButtons(canClaim, canClaimAd);
    if (_adsBlockedDetectedContainer) {
        _adsBlockedDetectedContainer->SetActive(
            bus.Request<bool>(CoreEvents::Advertisements::Request_AdBlockDetected));
    }
}

// Gives each slot the rows of its day, with days counted from 1 and slots from 0. The rows may
// come in any order, as each day gathers its own.
void DailyLoginPopup::SetRewards(int usersStreak, const std::vector<Row>& rows, bool canClaim) {
    for (std::size_t i = 0; i < _rewards.size(); ++i) {
        const int day = static_cast<int>(i) + 1;
        std::vector<Row> dayRows;
        for (const auto& row : rows) {
            if (row.Day == day) {
                dayRows.push_back(row);
            }
        }
        // A day without rows ends the whole pass: if day 5 is missing, slots 0 to 3 are updated
        // and slots 4 to 6 keep their earlier look.
        if (dayRows.empty()) {
            CustomLogger::LogError(this, fmt::format("Missing BE data for Daily Login, index {0}", i));
            return;
        }
        const auto& slot = _rewards[i];
        if (!slot) {
            continue;
        }
        // With a streak of 3, days 1 and 2 show as collected, day 3 is active while it can be
        // claimed, and days 4 to 7 are neither.
        slot->Initialise(day, dayRows, day < usersStreak, canClaim && day == usersStreak);
        if (day == usersStreak) {
            if (!_todaysReward) {
                _todaysReward = &slot->transform();
            }
            _today = static_cast<int>(i);
        }
    }
}

void DailyLoginPopup::SetButtons(bool canClaim, bool canClaimAd) {
    if (_adBtn) {
        _adBtn->SetInteractable(canClaimAd);
    }
    if (_claimBtn) {
        _claimBtn->SetInteractable(canClaim);
    }
    // The ad button is advertised once the normal claim is gone but the ad bonus is still open.
    // The flag keeps repeated refreshes from stacking a second endless loop on the first.
    if (!canClaim && canClaimAd && !_adAdvertised) {
        StartAdvertising();
    }
}

void DailyLoginPopup::StartAdvertising() {
    _adAdvertised = true;
    if (_adBtn) {
        // After one second the button grows by 5% and shrinks back, a second each way, until the
        // tweens of this target are killed.
        Platform::Tweens::LocalScale(_adBtn->transform(), {1.05f, 1.05f, 1.05f}, 1.0f)
            ->SetDelay(1.0f)
            ->SetEase(Platform::Ease::InOutSine)
            ->SetLoops(-1, Platform::LoopType::Yoyo)
            ->SetTarget(this);
    }
    PunchAdIcon();
}

// Plays one punch and starts the next from its completion, so the two-second delay comes before
// each one: a punch of 1.5 seconds begins about every 3.5 seconds.
void DailyLoginPopup::PunchAdIcon() {
    if (!_adRewardImage) {
        return;
    }
    auto punch =
        Platform::Tweens::PunchRotation(_adRewardImage->transform(), {0.0f, 0.0f, 5.0f}, 1.5f, 10, 1.0f);
    punch->SetDelay(2.0f)->SetTarget(this);
    // Again with its delay each time it ends, while the advertising lasts.
    punch->OnComplete([this] {
        if (_adAdvertised) {
            PunchAdIcon();
        }
    });
}

// Sends the position of today's slot with the claim, or a default vector if no slot has been
// marked yet. The rows that come back are what was claimed; the refresh follows in either case, so
// the buttons show the new state.
void DailyLoginPopup::ClaimToday() {
    const Platform::Vector3 at = _todaysReward ? _todaysReward->position() : Platform::Vector3();
    const auto rows = EventManager::Instance().Request<std::vector<Row>>(
        CoreEvents::Rewards::DailyLogin::Request_AttemptToClaimDailyReward, at);
    ClaimDailyRewardSlot(rows);
    RefreshUI();
}

// An empty list means nothing was claimed and nothing plays. The first row's day picks the slot,
// which then animates the rows it got from Initialise, not the ones passed here.
void DailyLoginPopup::ClaimDailyRewardSlot(const std::vector<Row>& rows) {
    if (rows.empty()) {
        return;
    }
    for (const auto& slot : _rewards) {
        if (slot && slot->Day() == rows.front().Day) {
            slot->Claim().Forget();
        }
    }
}

// Both buttons are locked while the ad runs, so no second claim can start from here. The next
// RefreshUI sets them from the manager's answer.
void DailyLoginPopup::ClaimWithAdToday() {
    if (_adBtn) {
        _adBtn->SetInteractable(false);
    }
    if (_claimBtn) {
        _claimBtn->SetInteractable(false);
    }
    EventManager::Instance().Trigger(CoreEvents::Rewards::DailyLogin::Trigger_AttemptToClaimDailyAdReward);
}

// Expects the success flag as item 0 and, optionally, the rows of a daily reward claimed along
// with the ad as item 2. Null or short arguments count as a failure or as no rows.
void DailyLoginPopup::OnBonusRewardFromAdReceived(const Platform::ArgsPtr& args) {
    bool success = false;
    std::vector<Row> rows;
    if (args) {
        const auto& items = args->Items();
        if (!items.empty()) {
            items[0].TryGet(success);
        }
        if (items.size() > 2) {
            if (!items[2].TryGet(rows)) {
                rows.clear();
            }
        }
        args->ReleaseCursor();
    }
    // Runs before the success check, because a failed ad must also release the buttons that
    // ClaimWithAdToday locked.
    RefreshUI();
    if (!success) {
        return;
    }
    ClaimDailyRewardSlot(rows);
    // If a daily reward was claimed too, the bonus waits so that the two animations do not start
    // together. The slot's currency then flies after 0.5 seconds and the bonus after 1.5 + 0.5 = 2
    // seconds.
    ClaimDailyAdReward(!rows.empty()).Forget();
}

void DailyLoginPopup::OnRefreshDailyLoginPopup(const Platform::ArgsPtr& args) {
    if (args) {
        Extensions::Dispose(args);
    }
    RefreshUI();
}

void DailyLoginPopup::OnAdBlockDetectedChanged(const Platform::ArgsPtr& args) {
    const bool detected = Extensions::GetNextArgAndDispose<bool>(args);
    if (_adsBlockedDetectedContainer) {
        _adsBlockedDetectedContainer->SetActive(detected);
    }
}

// The coroutine is static and gets a weak pointer and a token, so a running bonus neither keeps
// the popup alive nor relies on this after a wait.
Platform::Task<> DailyLoginPopup::ClaimDailyAdReward(bool playWithDelay) {
    return RunClaimDailyAdReward(std::static_pointer_cast<DailyLoginPopup>(SharedFromThis()), playWithDelay,
                                 _lifetime.Token());
}

Platform::Task<> DailyLoginPopup::RunClaimDailyAdReward(std::weak_ptr<DailyLoginPopup> weakSelf,
                                                        bool playWithDelay,
                                                        Platform::CancellationToken token) {
    try {
        auto self = weakSelf.lock();
        if (!self) {
            co_return;
        }
        // A copy: the slots may change while this waits.
        const auto slots = self->_rewards;
        const int today = self->_today;
        for (const auto& slot : slots) {
            if (!slot || slot->Day() != today) {
                continue;
            }
            // Cleared before the kill, so that a completion callback run by it finds the flag down
            // and PunchAdIcon does not start again.
            self->_adAdvertised = false;
            Platform::Tweens::Kill(self.get(), true);
            if (playWithDelay && !self->IsDestroyed()) {
                // The strong pointer is dropped for the wait and taken again afterwards; holding
                // it would keep a closed popup alive for the whole delay.
                self.reset();
                {
                    auto wait = Platform::Delay(AdBonusDelaySeconds, Platform::TimeBase::Unscaled, token);
                    co_await wait;
                }
                self = weakSelf.lock();
                if (!self) {
                    co_return;
                }
            }
            // The copied list keeps the slot objects in memory, so a slot can be destroyed in the
            // scene and still be reachable here.
            if (slot->IsDestroyed() || !self->_rewardsConfigSettings) {
                continue;
            }
            slot->ClaimAd(self->_rewardsConfigSettings->DailyLoginAdRewardCurrencyType,
                          self->_rewardsConfigSettings->DailyLoginAdRewardAmount)
                .Forget();
        }
    } catch (const Platform::OperationCanceledException&) {
        // The popup went away.
    } catch (const std::exception& error) {
        // Logs by type, since the handler has no popup pointer in scope and the popup may be gone.
        CustomLogger::LogError(typeid(DailyLoginPopup),
                               fmt::format("Error claiming daily ad reward: {0}", error.what()));
    }
}

} // namespace ZiBPlatform::UI::Popups
